#pragma once

#include <string>
#include <string_view>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "foundation/prelude.h"

namespace game {

/// Both answer false, leaving `data` as it is, for no text or, with an error in the log, a malformed one.
struct JsonFileReader {
    template <class T>
    static bool ReadFromFile(T& data, const std::string& file_name) {
        return ReadFromString(data, readFile(file_name).value_or(""));
    }

    template <class T>
    static bool ReadFromString(T& data, std::string_view str) {
        if (str.empty()) return false;
        try {
            data = fromJson<T>(str);
            return true;
        } catch (const std::exception& failure) {
            Log::error(failure.what());
            return false;
        }
    }
};

struct JsonFileWriter {
    template <class T>
    static bool WriteToString(const T& json, std::string& str) {
        str = toJson(json);
        return true;
    }

    /// Makes the folder when it is missing. False, with an error in the log, when the write fails.
    template <class T>
    static bool WriteToFile(const T& json, const std::string& file_name) {
        try {
            writeFile(file_name, toJson(json));
            return true;
        } catch (const std::exception& failure) {
            Log::error(failure.what());
            return false;
        }
    }
};

}  // namespace game
