// How a canvas described as a grid behaves towards screen readers, whatever the platform:
// which element reads as focused, selected or unavailable, when a screen reader's select is
// refused, and what is announced in which order. Each backend keeps a GridFocus per described
// canvas, calls these at the matching moments and translates what they announce to its
// platform (MSAA's WinEvents, ATK's signals) through a GridAnnouncer.
#pragma once

#include "platform/toolkit.h"

struct GridFocus {
    int owed = -1;       // an element a screen reader selected that the program has not answered yet
    bool owedDelivered = false;  // its SelectElement event has reached the program
    int announced = -1;  // the element last announced as focused while the canvas has the focus; -1: none
};

// What the backend tells its platform's screen readers.
struct GridAnnouncer {
    void* canvas;
    // The element is focused now; previous is the element that was (-1: none), which is not any more.
    void (*focus)(void* canvas, int element, int previous);
    void (*selection)(void* canvas, int element);
    // The canvas lost the keyboard focus, and with it the element that was focused.
    void (*lostFocus)(void* canvas, int element);
};

int GridElementCount(const tk::AccessibleGrid& grid);

// The selected element as screen readers see it: the one a screen reader chose while the
// program has not answered yet, else the program's (-1: none).
int ReaderSelectedElement(const tk::AccessibleGrid& grid, const GridFocus& focus);

struct ElementStates {
    bool focused, selected;  // the selected element, while the canvas has the keyboard focus
    bool readOnly;
    bool unavailable;        // while the canvas's window takes no input
};
// The states of an element, or of the grid itself (GridItself: focused while the canvas is).
ElementStates StatesOf(const tk::AccessibleGrid& grid, const GridFocus& focus, int element, bool canvasFocused,
                       bool takesInput);

// A screen reader's select or default action on an element. Refused (false, nothing changes)
// when the element is not one of the grid or the canvas's window takes no input. Accepted, the
// element reads as selected at once; the backend then gives the canvas the keyboard focus (which
// announces nothing) and queues SelectElement, and the element is announced once the program
// has answered.
bool AcceptSelect(const tk::AccessibleGrid& grid, GridFocus& focus, int element, bool takesInput);

// WaitEvent gives the program the SelectElement event of an accepted select.
void SelectDelivered(GridFocus& focus);

// The canvas took the keyboard focus: its selected element is announced as focused and
// selected, unless a screen reader's select waits for the program.
void GridTookFocus(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer);
// The canvas lost the keyboard focus: the element announced as focused has lost it.
void GridLostFocus(GridFocus& focus, const GridAnnouncer& announcer);
// The program moved the selection: while the canvas has the keyboard focus the new element is
// announced as focused and selected, otherwise nothing is; a screen reader's select that the
// program has been given is answered.
void GridSelectionMoved(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer,
                        bool canvasFocused);
// The program waits for its next event: a screen reader's select that it has been given and
// answered without moving the selection is announced now, unless its element is announced already.
void SettleOwedSelect(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer,
                      bool canvasFocused);
