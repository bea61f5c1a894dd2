#include "link/StatusSink.h"

// The status sinks' meta-objects live here.
#include "moc_StatusSink.cpp"
