// The base of the scene elements an archive makes from its entries and keeps by reference count.
#pragma once

#include "pictures/ArchiveFormat.h"

class SceneElement {
public:
    virtual ~SceneElement() = default;
    // Releases what loading the element read; the archive calls it before deleting the element.
    virtual void Unload() = 0;

    char name[kEntryNameSize] = {};  // the element's entry name, zero-terminated
};
