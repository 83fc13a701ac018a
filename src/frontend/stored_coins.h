#pragma once
// The coin balance as the front end reads it. A balance that an older build or a hand edit left
// as a decimal or a text ("1500") is read as the number it holds and stored again as an integer,
// with a log line, so that the next write of the balance does not wipe it out.
int StoredCoins();
