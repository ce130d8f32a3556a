// The player's sorting aids: showing only the edge pieces, gathering them along the field's sides,
// spreading the loose pieces out around the picture's place, and the count of pieces joined.
#pragma once

#include <cstdint>
#include <string>

namespace tolvi {

class Piece;
class Puzzle;
struct Game;

// The four-character code of a group flying to its place in a spread or a gathering.
constexpr std::uint32_t CommandSpread = 0x73707264;  // 'sprd'

// A piece on the picture's border: in the first or last row or column of the grid.
bool IsEdgePiece(int index, int cols, int rows);
// Whether the group takes part in the play: always, but while edgesOnly only when it holds a border piece.
bool GroupShown(const Game& game, const Piece* group);

// Key E: shows only the edge pieces, or again all of them. The topmost group shown comes to the top.
void ToggleEdgeFilter(Game& game);
// Key G: every single border piece flies to a row along the field's side its place lies on. Joined
// groups stay where they lie and the rows go round them; single inner pieces in the rows' way move aside.
void GatherEdges(Game& game);
// Key D: every group but the largest flies to free room around the picture's place, larger groups
// first, without overlaps as far as the room goes; the rest stack evenly on the free field.
void SpreadOut(Game& game);
// One frame of the flights a spread or a gathering started (every 'sprd' group steps at once).
void StepSpreading(Game& game);
// Ends the flights and shows every piece again, as when the groups are about to go.
void EndSorting(Game& game);

// The progress count, "Joined N / M": the pieces that lie in groups of two or more, of all pieces.
int JoinedPieces(const Puzzle& puzzle);
std::string ProgressText(int joined, int total, std::uint32_t language);
// Shows the count in the toolbar strip when it has changed.
void UpdateProgress(Game& game);
// The label has just been made, empty: the next update shows the count whatever it is.
void ForgetProgress(Game& game);

}  // namespace tolvi
