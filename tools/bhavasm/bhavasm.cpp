// bhavasm: assembles the behaviour assembly text into an IFF resource file, and disassembles one back.
#include "tools/bhavasm/AsmIff.h"
#include "tools/bhavasm/BehaviorAssembler.h"
#include "tools/bhavasm/BehaviorDisassembler.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/TerminalText.h"

namespace {

// The one usage text for both streams: main prints it on standard output when --help or -h asks
// for it, and on standard error when the arguments fit no command.
const char* const kHelp =
    "usage: bhavasm assemble SOURCE OUTPUT.iff\n"
    "       bhavasm disassemble INPUT.iff [OUTPUT]\n"
    "\n"
    "The text holds one block per resource, each ending with \"end\"; '#' starts a comment:\n"
    "  bhav ID \"name\" [type N] [form old]   nodes: INDEX: OPCODE [OPERANDS] -> TRUE FALSE\n"
    "      OPCODE \"Primitive Name\" | prim N | call ID; OPERANDS default | (w0 w1 w2 w3) | key=value...\n"
    "      e.g.  0: \"Expression\" lhs=data:0 op=+= rhs=literal:1 -> 1 false\n"
    "  ttab ID \"name\"     entry action A check C [weight W] values V...\n"
    "  objd ID \"name\"     \"field label\" VALUE | word OFFSET VALUE\n"
    "  slot ID \"name\" [version N]   record kind= x= y= z= stand= sit= stand2= flags= target= min= max= best=\n"
    "                                   capacity= spare= weight=\n"
    "  dgrp ID \"name\"     group dirs= zoom=, then sprite id= frame= flags= x= y= | entry kind= a= b= c= x= y=\n"
    "  str# ID \"name\", cst ID \"name\", glob ID \"name\"   one quoted string per line\n"
    "  cats ID \"name\"     the catalogue texts: the description, then the name (optional), quoted\n"
    "  raw \"TYPE\" ID \"name\" [unconverted]   hexadecimal bytes\n"
    "See tools/bhavasm/README.md.\n";

// What the tool says on standard error goes through the game's one escaping: a path of the command line
// or a line of the source may hold control bytes that the terminal would take as commands.
void Say(const std::string& text) {
    // The newline is added here, so callers pass messages without one.
    host::WriteTerminalText(stderr, text + "\n");
}

}  // namespace

// Exit status 0 means the work was done or help was asked for, 1 that a file or the source text
// failed, and 2 that the command line was not understood.
int main(int argc, char** argv) {
    // With no argument the command is the empty string, which matches none of the branches and
    // ends at the usage text.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::cout << kHelp;
        return 0;
    }
    // The argument count must match exactly, since argv[0] counts too: "assemble in out" gives 4.
    // Any other count falls through to the usage text.
    if (command == "assemble" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            Say("bhavasm: cannot read " + tools::ShownPath(argv[2]));
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const AsmResult result = AssembleBehaviorText(text.str(), tools::ShownPath(argv[2]));
        // An empty error string is the sign of success. The output is written only after this
        // check, so a mistake in the source leaves an existing output file untouched.
        if (!result.error.empty()) {
            Say(result.error);
            return 1;
        }
        std::string error;
        if (!WriteAsmIff(argv[3], result.resources, error)) {
            Say("bhavasm: " + error);
            return 1;
        }
        return 0;
    }
    if (command == "disassemble" && (argc == 3 || argc == 4)) {
        std::vector<AsmResource> resources;
        std::string error;
        if (!ReadAsmIff(argv[2], resources, error)) {
            Say("bhavasm: " + error);
            return 1;
        }
        const std::string text = DisassembleResources(resources);
        // Without OUTPUT the text goes to standard output, so it can be piped; with it, the text
        // goes to the named file.
        if (argc == 3) {
            std::cout << text;
            return 0;
        }
        if (!tools::WriteOutput(argv[3], text, &error)) {
            Say("bhavasm: " + error);
            return 1;
        }
        return 0;
    }
    // Reached by an unknown command or a wrong number of arguments.
    std::cerr << kHelp;
    return 2;
}
