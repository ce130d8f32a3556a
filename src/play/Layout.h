// The board's two sizes: the play field and the picture centred in it, the commands that grow and
// shrink them, and fitting a new picture to its aspect.
#pragma once

#include "pictures/StillSize.h"

namespace tolvi {

class Host;

struct Game;

// However large a window the desktop gives, the play field's images stay of a sane size.
constexpr int MaximumFieldSide = 8192;

// Gives the play field a new client size: the window grows or shrinks about its centre, the display
// and the shadow mask follow, and every group keeps its place relative to the picture.
void SetPlayFieldSize(Game& game, int width, int height);
// The main window has been given a new client size (the toolbar strip and the field) by the desktop:
// the field takes it as SetPlayFieldSize would, without moving the window, kept no smaller than the
// window-size buttons allow.
void FitPlayFieldToClient(Game& game, int clientWidth, int clientHeight);
// SetPlayFieldSize with the size kept within the window-size buttons' limits.
void SetPlayFieldSizeWithinLimits(Game& game, int width, int height);
// Gives the picture the largest size of its present aspect inside width x height and the play field,
// as SetPictureSize does; nothing when that is smaller each way than the picture-size buttons make it.
void SetPictureSizeWithin(Game& game, int width, int height);
void GrowWindow(Game& game);
void ShrinkWindow(Game& game);
void GrowPicture(Game& game);
void ShrinkPicture(Game& game);
// Gives the picture a new size: masks are cut again and every group is scaled about the field's centre.
void SetPictureSize(Game& game, int width, int height);
// Fits the picture size from the header to the loaded picture's aspect and the play field, then makes
// every mask. A picture without a size (one that did not load) keeps the current size.
void FitPicture(Game& game);
// The largest picture a field of fieldWidth x fieldHeight can reach: the largest field the screen
// allows (or that one, when larger) less the margin the picture keeps inside it.
StillSize LargestPictureSize(Host& host, int fieldWidth, int fieldHeight);
// Enables the four size buttons by the limits of the screen, the field and the picture, and gives the
// window manager the same limits (UpdateWindowLimits).
void UpdateSizeButtons(const Game& game);
// The smallest and largest play field the window manager may make: those of the window-size buttons.
void UpdateWindowLimits(const Game& game);
// Keeps the picture centred in the play field: pictureLeft and pictureTop after a size change.
void CentrePicture(Game& game);
// Re-makes pictureImage at pictureWidth x pictureHeight when it has another size.
void MakePictureImage(Game& game);

}  // namespace tolvi
