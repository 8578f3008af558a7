// zolt-rc: compiles a resource script into C++ source linked into a program,
// or into a resource pack a program reads at run time (tools/rescomp/pack.h).
//
//   zolt-rc SCRIPT (-o OUTPUT.cpp [--symbol NAME] [--no-register] | --pack OUTPUT)
//           [-I DIR]... [--depfile FILE]

#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/rescomp/emit.h"
#include "tools/rescomp/lexer.h"
#include "tools/rescomp/pack.h"
#include "tools/rescomp/script.h"

namespace {

// The -o and --pack options share Output, so one run writes one of the two formats, and Pack says
// which.
struct Arguments {
    std::string Script, Output, DepFile;
    bool Pack = false;
    std::vector<std::string> Dirs;
    rc::EmitOptions Emit{"ZoltResources", true, ""};
};

// Goes through the arguments once. An option that comes last without its value, a second script or
// a second output matches no earlier case, reaches the final else and fails the parse.
bool Parse(int argc, char** argv, Arguments* a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if ((arg == "-o" || arg == "--pack") && hasValue && a->Output.empty()) {
            a->Pack = arg == "--pack";
            a->Output = argv[++i];
        } else if (arg == "-I" && hasValue)
            a->Dirs.push_back(argv[++i]);
        else if (arg == "--symbol" && hasValue)
            a->Emit.Symbol = argv[++i];
        else if (arg == "--depfile" && hasValue)
            a->DepFile = argv[++i];
        else if (arg == "--no-register")
            a->Emit.Register = false;
        else if (a->Script.empty() && arg[0] != '-')
            a->Script = arg;
        else
            return false;
    }
    return !a->Script.empty() && !a->Output.empty();
}

bool WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps a pack's bytes and the source's line ends as they are on Windows. A failed
    // open leaves the stream in a failed state, so the function returns false.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string DepLine(const std::string& output, const std::vector<std::string>& files) {
    std::string line = output + ":";
    for (const std::string& f : files) {
        line += " ";
        for (char c : f) line += c == ' ' ? std::string("\\ ") : std::string(1, c);
    }
    return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, &args)) {
        std::cerr << "usage: zolt-rc SCRIPT (-o OUTPUT.cpp [--symbol NAME] [--no-register] | "
                     "--pack OUTPUT) [-I DIR]... [--depfile FILE]\n";
        return 2;
    }
    try {
        rc::Script script = rc::ReadScript(args.Script, args.Dirs);
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // kept; res/app.rc gives app.rc.
        args.Emit.ScriptName = args.Script.substr(args.Script.find_last_of('/') + 1);
        // All of it before anything is written.
        std::string output;
        if (args.Pack) {
            std::vector<uint8_t> bytes = rc::PackBytes(script, args.Emit.ScriptName);
            output.assign(bytes.begin(), bytes.end());
        } else {
            std::ostringstream source;
            rc::EmitSource(script, args.Emit, source);
            output = source.str();
        }
        // The output depends on the script as well as on the files it names, so a build reruns
        // when the script alone changes.
        script.Files.push_back(args.Script);
        if (!WriteFile(args.Output, output) ||
            (!args.DepFile.empty() &&
             !WriteFile(args.DepFile, DepLine(args.Output, script.Files)))) {
            std::cerr << "zolt-rc: cannot write " << args.Output << "\n";
            return 1;
        }
    } catch (const rc::ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
