// The QApplication every Qt test needs, made from a fixed argument list that outlives it.
#pragma once

#include <QApplication>

struct TestApplication {
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = {name};
    QApplication app{argc, argv};
};
