#include "link/LinkContext.h"

#include "link/TReadData.h"

namespace qrx {

void attach(TReadData& worker, const LinkContext& link) {
    worker.Messages = link.messages;
    // The worker emits on its own thread; the context's thread runs the handler as a queued call.
    if (link.portContext && link.afterOpen)
        QObject::connect(&worker, &TReadData::portOpened, link.portContext.data(), link.afterOpen);
}

} // namespace qrx
