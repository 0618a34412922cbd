#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavirel {

// Speaks a Persian text into an MP3 file, after a table of word
// replacements that its user fills (by default in the language "ur").
class PersianToUrduTTS {
public:
    explicit PersianToUrduTTS(std::string lang = "ur");

    // Every replacement in turn, each over the result of those before it.
    std::string preprocess(const std::string& text) const;
    // Speaks the preprocessed text into `output_file` (relative to the
    // working folder), then prints the success line. Throws
    // std::runtime_error when the speech or the file cannot be made.
    void text_to_speech(const std::string& text, const std::string& output_file = "output.mp3") const;

    std::string lang;
    // Word -> replacement, in the order added.
    std::vector<std::pair<std::string, std::string>> custom_word_fixes;
};

}  // namespace tavirel
