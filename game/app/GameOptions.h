// The game's own command-line options: each is a letter after one of the option prefixes, its value
// written straight after it. An option no part of the game reads is said, naming it.
#pragma once

#include <string>
#include <vector>

class cQLCmdLine;

// The letters the game and its framework read: c (colour check of the system check), d (display
// device), f (full screen), l (language), r (screen size, and "radio:on|off"), v (video memory),
// w (window), x (read, not used).
constexpr char kGameOptionLetters[] = "cdflrvwx";
// The one option the framework takes as a whole word: the install mode.
constexpr char kGameOptionInstall[] = "-Install";

// One line for each option argument whose letter is not among kGameOptionLetters (either case): what
// it is and that it is ignored. Arguments that are no option are left alone.
std::vector<std::string> UnknownGameOptions(const cQLCmdLine& line);
