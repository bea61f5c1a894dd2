// The configuration-file reader, on any bytes: it never reads past what it was given, changes the store only
// when it accepts the file, and whatever it accepts it writes back in a form it accepts again, unchanged.
#include "FuzzSupport.h"
#include "files/ConfigFile.h"

#include <cstring>
#include <memory>

using namespace qrx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::scratchPath("default.cnt");
    fuzz::writeScratch(path, fuzz::bytesOf(data, size));

    auto store = std::make_unique<ConfigurationStore>();
    store->ResetStore();
    const auto before = std::make_unique<ConfigurationStore>(*store);
    const ConfigFileResult result = LoadConfigFile(*store, path);
    fuzz::require(result >= ConfigFileResult::Loaded && result <= ConfigFileResult::VersionMismatch,
                  "a known result code");
    fuzz::require(!configFileMessage(result).isEmpty() || result == ConfigFileResult::Loaded,
                  "a message for a refusal");
    if (result != ConfigFileResult::Loaded) {
        fuzz::require(std::memcmp(store->data(), before->data(), ConfigurationStore::ImageSize) == 0,
                      "a refused file leaves the store as it was");
        return 0;
    }
    fuzz::require(size >= std::size_t(ConfigFileSize), "only a whole file is accepted");
    const QString saved = fuzz::scratchPath("saved.cnt");
    fuzz::require(SaveConfigFile(*store, saved) == SaveResult::Saved, "an accepted image can be saved");
    auto reread = std::make_unique<ConfigurationStore>();
    fuzz::require(LoadConfigFile(*reread, saved) == ConfigFileResult::Loaded,
                  "what the tool writes it reads");
    fuzz::require(std::memcmp(store->data(), reread->data(), ConfigurationStore::ImageSize) == 0,
                  "a saved image reads back unchanged");
    return 0;
}
