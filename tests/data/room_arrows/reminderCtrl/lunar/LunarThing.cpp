// A header of nowhere, spaced as a preprocessor allows.
  #  include "Nowhere.h"
#include "SolarDate.h"
