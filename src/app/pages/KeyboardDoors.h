#pragma once
// Where the program puts the detection's keyboard links behind their
// drivers for the pages (pages/contracts/DetectedKeyboards.h).
namespace app {

// Offers the keyboards' drivers to the pages, for the program's life.
void OfferKeyboards();

}  // namespace app
