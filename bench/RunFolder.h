// Files of one benchmark run, in a folder of its own under the temporary folder.
#pragma once

#include <string>

// The path of `name` in a folder made for this run alone, so that two runs at once never write the same
// file; the folder goes, with everything in it, when the run ends.
std::string RunFile(const std::string& name);
