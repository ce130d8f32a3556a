// The QApplication every Qt test needs, made from a fixed argument list that outlives it, in a home of
// its own: the standard folders of the player's data, settings and temporary files lie in a fresh
// temporary folder, so a game started by the test never touches the real ones.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <string>

#include "../temp_folder.h"

struct TestApplication {
    TempFolder home;
    bool isolated = Isolate(home);
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = {name};
    QApplication app{argc, argv};

    static bool Isolate(const TempFolder& folder) {
        const std::string root = folder.Path();
        std::filesystem::create_directories(root + "tmp");
        return ::setenv("HOME", root.c_str(), 1) == 0 && ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1) == 0 &&
               ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1) == 0 &&
               ::setenv("TMPDIR", (root + "tmp").c_str(), 1) == 0;
    }
};
