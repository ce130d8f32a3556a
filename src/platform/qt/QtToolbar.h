// Toolbar buttons of the desktop host: icons cut from the game's SVG image strips, tooltips asked of the game.
#pragma once

#include <QIcon>
#include <QToolButton>
#include <string_view>
#include <vector>

namespace tolvi {

class QtHost;

// A toolbar button whose tooltip text is asked of the game each time it is shown, so it follows the
// interface language.
class ToolbarButtonWidget : public QToolButton {
public:
    ToolbarButtonWidget(QtHost& host, int command, QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    QtHost& host_;
    int command_;
};

// The `count` icons of imageWidth x imageHeight cut from the resource `bitmap` of the type (the images of
// a language). Each is drawn from the SVG at the pixel size asked, so it stays sharp at any scale factor,
// fractional ones too. Empty icons when the resource cannot be read.
std::vector<QIcon> ToolbarIcons(int bitmap, int count, int imageWidth, int imageHeight,
                                std::string_view type = "TOOLBAR");

}  // namespace tolvi
