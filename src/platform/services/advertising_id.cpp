/*
 * Gives the world's advertising id from memory, from its file or newly made, in that order. Get is
 * the way in: it writes a new id to the file that ReadStored checks on later runs, and keeps the
 * result in State. Between these methods an empty string means there is no id yet.
 */
#include "platform/services/advertising_id.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/engine/world.h"
#include "platform/log/debug.h"

// The world's id (a part of it, world.h).
struct AdvertisingId::State {
  std::string directory;
  std::string cached;
};

AdvertisingId::State& AdvertisingId::S() { return World::Current().Part<State>(); }

void AdvertisingId::SetDataDirectory(std::string directory) {
  State& s = S();
  s.directory = std::move(directory);
  // An id made while no directory was set is dropped as well, not moved into the new one.
  s.cached.clear();
}

std::string AdvertisingId::Get() {
  State& s = S();
  if (!s.cached.empty()) return s.cached;
  if (s.directory.empty()) return s.cached = Generate();
  const std::string path = s.directory + "/" + kFileName;
  std::string id = ReadStored(path);
  if (id.empty()) {
    id = Generate();
    std::error_code ec;
    // The error code goes unread: if the directory cannot be made, the file does not open and the
    // check below throws. Nothing is cached by then, so the next Get tries again.
    std::filesystem::create_directories(s.directory, ec);
    std::ofstream out(path, std::ios::trunc);
    out << id << '\n';
    if (!out) throw std::runtime_error("cannot store the advertising id in " + path);
  }
  return s.cached = id;
}

std::string AdvertisingId::ReadStored(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::string id;
  std::getline(in, id);
  if (LooksValid(id)) return id;
  Debug::LogWarning("The advertising id in " + path + " is not a valid id; a new one replaces it");
  return {};
}

bool AdvertisingId::LooksValid(const std::string& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = id[i];
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Its own random source: the engine's is seeded for repeatable runs, and an id must differ per install.
std::string AdvertisingId::Generate() {
  std::random_device seed;
  std::mt19937_64 random(static_cast<std::uint64_t>(seed()) << 32 | seed());
  std::uniform_int_distribution<int> digit(0, 15);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // i counts digits, not characters: the dash before digit 12 lands at index 13, where
    // LooksValid expects it.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    int value = digit(random);
    if (i == 12) value = 4;                     // version 4: random
    // Keeps two random bits below a fixed top bit: 13 becomes 9, and the digit is one of 8, 9, a
    // or b.
    if (i == 16) value = 8 | (value & 3);       // the RFC 4122 variant
    id += kHex[value];
  }
  return id;
}
