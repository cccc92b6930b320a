// The tools a run of the built program in a real window on a virtual X display needs.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <string>

// Empty when every tool is installed, else which is missing and that the run in a window is left out.
inline std::string MissingWindowTools(std::initializer_list<const char*> tools = {"xvfb-run", "xdotool"}) {
    for (const std::string tool : tools) {
        if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0)
            return tool + " is not installed (scripts/install-deps.sh installs it): the run in a window is left out";
    }
    return "";
}
