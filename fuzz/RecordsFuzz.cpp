// The records the controller reports itself with, decoded from any bytes (short, long or garbage), and
// turned into the texts the window and qrxctl show. Records of numbers encode back to the bytes they came
// from.
#include "FuzzSupport.h"
#include "link/IdentityTexts.h"
#include "link/Records.h"

using namespace qrx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);

    const IdentityRecord identity = IdentityRecord::decode(bytes);
    const IdentityTexts texts = identityTexts(identity);
    (void)DeviceSupported(texts);
    fuzz::require(identity.deviceName.size() <= 8 && identity.imei.size() <= 15, "texts end at their field");
    fuzz::require(identity.encode().size() == proto::IdentityRecordSize, "an identity encodes whole");

    const StateRecord state = StateRecord::decode(bytes);
    const QByteArray stateBytes =
        bytes.left(proto::StateRecordSize).leftJustified(proto::StateRecordSize, '\0');
    fuzz::require(state.encode() == stateBytes, "a state record encodes back to its bytes");

    const KeyReadRecord key = KeyReadRecord::decode(bytes);
    const QByteArray keyBytes =
        bytes.left(proto::KeyReadRecordSize).leftJustified(proto::KeyReadRecordSize, '\0');
    fuzz::require(key.encode() == keyBytes, "a key record encodes back to its bytes");
    fuzz::require(key.codeText().size() == 16, "a key code is sixteen digits");
    return 0;
}
