#include "mutable_statics.h"

#include <cctype>
#include <set>

namespace structure {

namespace {

enum class Scope { Namespace, Class, Function, Ignored };

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The text with comments, string and character literals and preprocessor lines blanked; line
// breaks stay, so positions keep their line numbers.
std::string CodeOf(const std::string& text) {
  std::string code = text;
  enum { Code, Line, Block, Quote } state = Code;
  char quote = 0;
  bool lineStart = true;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    const char next = i + 1 < code.size() ? code[i + 1] : '\0';
    if (c == '\n') {
      if (state == Line || (state == Quote && quote == '#')) state = Code;
      lineStart = true;
      continue;
    }
    if (state == Code) {
      if (lineStart && c == '#') {
        state = Quote, quote = '#';  // a preprocessor line runs to its end (no continued lines here)
      } else if (c == '/' && next == '/') {
        state = Line;
      } else if (c == '/' && next == '*') {
        state = Block;
      } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1]))))) {
        state = Quote, quote = c;  // a digit separator (1'000) is no quote
      } else {
        if (c != ' ' && c != '\t') lineStart = false;
        continue;
      }
    } else if (state == Block && c == '*' && next == '/') {
      code[i] = code[i + 1] = ' ';
      ++i;
      state = Code;
      continue;
    } else if (state == Quote && quote != '#') {
      if (c == '\\') {
        code[i] = ' ';
        if (i + 1 < code.size() && code[i + 1] != '\n') code[++i] = ' ';
        continue;
      }
      if (c == quote) {
        code[i] = ' ';
        state = Code;
        continue;
      }
    }
    code[i] = ' ';
  }
  return code;
}

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

bool HasWord(const std::string& s, const std::string& word) {
  for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !IsWordChar(s[at - 1])) && (end >= s.size() || !IsWordChar(s[end]))) return true;
  }
  return false;
}

// Template arguments removed (`std::function<void()> f` reads `std::function f`), shifts and
// arrows left alone; a `<` with no partner (a comparison) stays.
std::string WithoutTemplateArguments(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<' && i + 1 < s.size() && s[i + 1] == '<') {
      out += "<<";
      ++i;
      continue;
    }
    if (s[i] != '<') {
      out += s[i];
      continue;
    }
    std::size_t j = i;
    for (int depth = 0; j < s.size(); ++j) {
      if (s[j] == '<') ++depth;
      else if (s[j] == '>' && s[j - 1] != '-') --depth;
      if (depth == 0) break;
    }
    if (j >= s.size()) {
      out += s[i];
      continue;
    }
    i = j;
  }
  return out;
}

// Where the first assignment at the top level is (not a comparison), else npos.
std::size_t AssignmentAt(const std::string& s) {
  int depth = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (c != '=' || depth != 0) continue;
    const char before = i > 0 ? s[i - 1] : ' ';
    const char after = i + 1 < s.size() ? s[i + 1] : ' ';
    if (after == '=' || before == '=' || before == '!' || before == '<' || before == '>') continue;
    return i;
  }
  return std::string::npos;
}

// The text with each access label (`public:`, not `public::`) blanked.
std::string WithoutAccessLabels(std::string s) {
  for (const std::string label : {"public", "private", "protected"}) {
    for (std::size_t at = s.find(label); at != std::string::npos; at = s.find(label, at + 1)) {
      if (at > 0 && IsWordChar(s[at - 1])) continue;
      std::size_t colon = at + label.size();
      if (colon < s.size() && IsWordChar(s[colon])) continue;
      while (colon < s.size() && std::isspace(static_cast<unsigned char>(s[colon]))) ++colon;
      if (colon >= s.size() || s[colon] != ':' || (colon + 1 < s.size() && s[colon + 1] == ':')) continue;
      s.replace(at, colon + 1 - at, " ");
    }
  }
  return s;
}

// The text with each attribute (`[[nodiscard]]`) blanked.
std::string WithoutAttributes(std::string s) {
  for (std::size_t at = s.find("[["); at != std::string::npos; at = s.find("[[", at)) {
    const std::size_t end = s.find(']', at + 2);
    if (end == std::string::npos || end + 1 >= s.size() || s[end + 1] != ']') break;
    s.replace(at, end + 2 - at, " ");
  }
  return s;
}

// The length of a leading macro call (`COMPONENT(Name)`: an upper-case name and one pair of
// parentheses with none inside), after any blanks; 0 when the text starts otherwise.
std::size_t LeadingMacroCall(const std::string& s) {
  std::size_t at = 0;
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
  if (at >= s.size() || !std::isupper(static_cast<unsigned char>(s[at]))) return 0;
  while (at < s.size() && (std::isupper(static_cast<unsigned char>(s[at])) || std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == '_')) ++at;
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
  if (at >= s.size() || s[at] != '(') return 0;
  const std::size_t close = s.find_first_of("()", at + 1);
  return close != std::string::npos && s[close] == ')' ? close + 1 : 0;
}

// The statement as a declaration reads it: no leading macro call (COMPONENT(Name)), access labels
// or attributes. (Read by hand: GCC 12 warns inside std::regex's own code in sanitizer builds.)
std::string DeclarationOf(const std::string& statement) {
  std::string s = WithoutAttributes(WithoutAccessLabels(statement));
  while (const std::size_t call = LeadingMacroCall(s)) s.replace(0, call, " ");
  return Trim(s);
}

// `template <...>` at the start.
bool StartsWithTemplateHead(const std::string& s) {
  if (s.rfind("template", 0) != 0) return false;
  std::size_t at = 8;
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
  return at < s.size() && s[at] == '<';
}

// The declared name: the identifier that ends the declarator, or the one inside `(*name)`; with
// whether it is written qualified (`Class::member`, a definition of a member declared elsewhere).
std::pair<std::string, bool> DeclaredName(const std::string& declarator) {
  std::string d;
  int brackets = 0;
  for (char c : declarator) {
    if (c == '[') ++brackets;
    if (brackets == 0) d += c;
    if (c == ']') --brackets;
  }
  if (const std::size_t pointer = d.find("(*"); pointer != std::string::npos) d = d.substr(pointer + 2, d.find(')', pointer) - pointer - 2);
  if (const std::size_t brace = d.find('{'); brace != std::string::npos) d = d.substr(0, brace);
  d = Trim(d);
  std::size_t end = d.size();
  while (end > 0 && !IsWordChar(d[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && IsWordChar(d[start - 1])) --start;
  const bool qualified = start >= 2 && d.compare(start - 2, 2, "::") == 0;
  return {d.substr(start, end - start), qualified};
}

const std::set<std::string> kNotDeclarations = {
    "using",  "typedef", "friend", "return", "static_assert", "extern", "goto",   "break", "continue", "case",
    "delete", "throw",   "class",  "struct", "union",         "enum",   "co_return", "namespace", "concept", "if", "else"};

// The statement, ended by `;` in a scope of that kind, when it declares mutable state.
bool MutableDeclaration(const std::string& statement, Scope scope, std::string& name) {
  std::string s = DeclarationOf(statement);
  if (StartsWithTemplateHead(s)) s = Trim(WithoutTemplateArguments(s).substr(8));
  // The specifiers before the type.
  bool isStatic = false;
  bool isConstant = false;
  std::size_t at = 0;
  for (;;) {
    std::size_t end = at;
    while (end < s.size() && IsWordChar(s[end])) ++end;
    const std::string word = s.substr(at, end - at);
    if (word == "static" || word == "thread_local") isStatic = true;
    else if (word == "const" || word == "constexpr" || word == "consteval") isConstant = true;
    else if (word != "inline" && word != "constinit" && word != "volatile" && word != "mutable") break;
    at = end;
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n')) ++at;
  }
  std::size_t firstEnd = at;
  while (firstEnd < s.size() && IsWordChar(s[firstEnd])) ++firstEnd;
  if (s.empty() || kNotDeclarations.count(s.substr(at, firstEnd - at)) != 0 || isConstant) return false;
  if (scope != Scope::Namespace && !isStatic) return false;
  const std::string plain = WithoutTemplateArguments(s.substr(at));
  const std::size_t assignment = AssignmentAt(plain);
  const std::string declarator = plain.substr(0, assignment);
  // `void (*hook)()` is a pointer to a function; `void Add(void (*hook)())` a function.
  const std::size_t paren = declarator.find('(');
  const std::size_t afterParen = paren == std::string::npos ? paren : declarator.find_first_not_of(" \t", paren + 1);
  const bool pointerToFunction = afterParen != std::string::npos && declarator[afterParen] == '*';
  if (!pointerToFunction && (declarator.find('(') != std::string::npos || HasWord(declarator, "operator"))) return false;
  if (declarator.find(" const ") != std::string::npos || declarator.find("*const ") != std::string::npos ||
      declarator.find("* const ") != std::string::npos) {
    return false;  // the variable itself is constant (`char* const name`)
  }
  const auto [declared, qualified] = DeclaredName(declarator);
  if (declared.empty() || std::isdigit(static_cast<unsigned char>(declared[0])) != 0) return false;
  if (qualified && scope == Scope::Namespace) return false;  // counted where the class declares it
  // Something with no type before its name (`x = 3;`, `Call;`) is no declaration.
  if (Trim(declarator.substr(0, declarator.rfind(declared))).empty()) return false;
  name = declared;
  return true;
}

// Whether the text ends with a lambda's `[...]` with no parameter list (`auto f = [] {`), not an
// array's size (`int rows[2]{...}`).
bool IsLambdaIntroducer(const std::string& s) {
  const std::string t = Trim(s);
  const std::size_t open = t.rfind('[');
  if (t.empty() || t.back() != ']' || open == std::string::npos) return false;
  const std::string before = Trim(t.substr(0, open));
  return before.empty() || std::string("=(,{").find(before.back()) != std::string::npos || HasWord(before, "return");
}

// What a `{` opens, from the statement before it.
struct Opened {
  Scope scope;
  bool continuesStatement;  // an initialiser or a lambda in an expression: the statement goes on after it
};

Opened ScopeOpenedBy(const std::string& statement, int parenDepth) {
  const std::string s = Trim(DeclarationOf(statement));
  if (HasWord(s, "namespace") || HasWord(s, "extern")) return {Scope::Namespace, false};
  if (HasWord(s, "enum")) return {Scope::Ignored, false};
  const std::string plain = WithoutTemplateArguments(s);
  const bool expression = parenDepth > 0 || AssignmentAt(plain) != std::string::npos;
  if (IsLambdaIntroducer(plain)) return {Scope::Function, true};
  if (plain.find('(') != std::string::npos || plain.find(')') != std::string::npos) return {Scope::Function, expression};
  if (HasWord(plain, "class") || HasWord(plain, "struct") || HasWord(plain, "union")) return {Scope::Class, false};
  if (plain.empty() || HasWord(plain, "else") || HasWord(plain, "do") || HasWord(plain, "try")) return {Scope::Function, false};
  return {Scope::Ignored, true};
}

const char* KindOf(Scope scope) {
  switch (scope) {
    case Scope::Class: return "static member";
    case Scope::Function: return "function static";
    default: return "file scope";
  }
}

void Scan(const std::string& file, const std::string& text, std::vector<MutableStatic>& found) {
  const std::string code = CodeOf(text);
  struct Frame {
    Scope scope;
    bool continuesStatement;
    std::string statement;  // the enclosing statement so far, when it goes on after the braces
    int parenDepth;
  };
  std::vector<Frame> frames;
  std::string statement;
  int parenDepth = 0;
  int line = 1;
  auto scope = [&] { return frames.empty() ? Scope::Namespace : frames.back().scope; };
  for (const char c : code) {
    if (c == '\n') ++line;
    if (c == '(') ++parenDepth;
    if (c == ')') --parenDepth;
    if (c == '{') {
      const Opened opened = scope() == Scope::Ignored ? Opened{Scope::Ignored, true} : ScopeOpenedBy(statement, parenDepth);
      frames.push_back({opened.scope, opened.continuesStatement, statement, parenDepth});
      statement.clear();
      parenDepth = 0;
      continue;
    }
    if (c == '}') {
      if (frames.empty()) continue;  // unbalanced: a file the compiler would refuse
      const Frame frame = frames.back();
      frames.pop_back();
      statement = frame.continuesStatement ? frame.statement + "{}" : "";
      parenDepth = frame.parenDepth;
      continue;
    }
    if (c == ';' && parenDepth == 0 && scope() != Scope::Ignored) {
      std::string name;
      if (MutableDeclaration(statement, scope(), name)) found.push_back({file, line, name, KindOf(scope())});
      statement.clear();
      continue;
    }
    if (scope() != Scope::Ignored) statement += c;
  }
}

}  // namespace

std::vector<MutableStatic> MutableStatics(const SourceFiles& files) {
  std::vector<MutableStatic> found;
  for (const auto& [file, text] : files) Scan(file, text, found);
  return found;
}

}  // namespace structure
