#pragma once
// How the program makes its pages and its mice's drivers: the shell asks
// for a page by its number and gets the page made with the pages of its
// device family, and for a mouse's driver by the mouse's model.
namespace app {

// Tells the shell how to make every page and every mouse's driver, and
// offers the pages the drivers of the detection's keyboards (the program,
// and the tests that open pages as the program does).
void ProvidePages();

}  // namespace app
