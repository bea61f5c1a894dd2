/*
 * Sets a worker's Messages to the link context's operation texts.
 */
#include "link/LinkContext.h"

#include "link/TReadData.h"

namespace qrx {

void attach(TReadData& worker, const LinkContext& link) {
    worker.Messages = link.messages;
}

} // namespace qrx
