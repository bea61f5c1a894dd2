#include "commands/LiveDisplay.h"

// The display's meta-object lives here.
#include "moc_LiveDisplay.cpp"
