#pragma once

namespace engine::build {

extern const char* const version;
/// The text of config/settings.json.
extern const char* const defaultSettings;

}  // namespace engine::build
