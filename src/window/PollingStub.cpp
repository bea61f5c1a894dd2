// Stand-ins until the polling thread's own StopPolling/StartPolling arrive; to be deleted then.
#include "window/TForm1.h"

void TForm1::StopPolling() {}
void TForm1::StartPolling() {}
