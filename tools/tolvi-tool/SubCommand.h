// The shape of a tolvi-tool sub-command and the program's exit codes.
#pragma once

#include <span>
#include <string_view>

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;  // the input could not be loaded or the output not written
constexpr int ExitUsage = 2;

struct SubCommand {
    std::string_view name;
    std::string_view usage;  // the lines of help, each starting with the sub-command's name
    // Runs with the words after the sub-command's name; returns an exit code.
    int (*run)(std::span<const std::string_view> args);
};

int RunArchiveCommand(std::span<const std::string_view> args);
int RunPictureCommand(std::span<const std::string_view> args);
int RunCutCommand(std::span<const std::string_view> args);
int RunBmpCommand(std::span<const std::string_view> args);
int RunSavedPuzzleCommand(std::span<const std::string_view> args);
