// Starting a puzzle from its header: pieces cut, picture loaded and fitted, pieces shuffled and dealt.
#pragma once

#include "puzzle/PuzzleHeader.h"

// Drops the old pieces and cuts cols x rows new ones (outlines only, no masks yet).
void PreparePieces(int cols, int rows);
// Sets up and starts the puzzle the header describes; always 1.
int NewGame(const PuzzleHeader& header);
