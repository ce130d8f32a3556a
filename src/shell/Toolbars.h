// The five toolbars above the play field and the link label beside them.
#pragma once

// Control ids of the toolbars and the link label.
enum ToolbarControl {
    FirstToolbar = 40,
    SecondToolbar = 43,
    ThirdToolbar = 44,
    FourthToolbar = 45,
    LinkLabelControl = 46,
    LanguageToolbar = 47,
};

// Left edge of the link label: right of the language toolbar when there is one.
extern int linkLabelLeft;

// Creates every toolbar (the language toolbar only when Russian is available) and the link label;
// only the first toolbar is shown.
void CreateToolbars();
