/*
 * Turns a text into an MP3 file in three stages: word replacements, speech synthesis into 16-bit
 * samples held in memory, then mono MP3 encoding. The output file is opened only after the first
 * stages have succeeded. The speech engine is shared by the whole process, so synthesis runs under
 * one mutex, while replacement, encoding and writing run outside it.
 */
#include "utils/smart_persian_tts_formatter.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tavirel {

namespace {

// The speech engine keeps global state: one user at a time.
std::mutex g_engine_mutex;
// Zero or less means the engine is not running, so a failed start is tried again on the next call.
// Read and written only under g_engine_mutex.
int g_sample_rate = 0;

// The engine calls this with each block of samples, and with a null `wav` at the end. `user_data`
// is the vector that synthesize passed to espeak_Synth.
int collect(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events) {
        auto* out = static_cast<std::vector<short>*>(events->user_data);
        if (out) out->insert(out->end(), wav, wav + count);
    }
    // Zero tells the engine to go on; 1 would abort the synthesis.
    return 0;
}

std::vector<short> synthesize(const std::string& text, const std::string& lang, int* sample_rate) {
    std::lock_guard lock(g_engine_mutex);
    if (g_sample_rate <= 0) {
        g_sample_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (g_sample_rate <= 0) throw std::runtime_error("the speech engine could not start");
        espeak_SetSynthCallback(collect);
    }
    // Set on every call, because the voice is global and another object may have chosen a
    // different one.
    if (espeak_SetVoiceByName(lang.c_str()) != EE_OK)
        throw std::runtime_error("no speech voice for the language '" + lang + "'");
    // The engine writes here through a bare pointer, so the vector must live until
    // espeak_Synchronize returns.
    std::vector<short> samples;
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples) != EE_OK ||
        espeak_Synchronize() != EE_OK)
        throw std::runtime_error("speech synthesis failed");
    *sample_rate = g_sample_rate;
    return samples;
}

QByteArray to_mp3(const std::vector<short>& samples, int sample_rate) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> enc(lame_init(), lame_close);
    if (!enc) throw std::runtime_error("the MP3 encoder could not start");
    lame_set_in_samplerate(enc.get(), sample_rate);
    lame_set_num_channels(enc.get(), 1);
    lame_set_mode(enc.get(), MONO);
    if (lame_init_params(enc.get()) < 0) throw std::runtime_error("the MP3 encoder refused its settings");
    // LAME's worst case is 1.25 bytes per sample plus 7200: 24000 samples need 30000 + 7200 =
    // 37200 bytes. The fixed part also leaves room for the flush.
    std::vector<unsigned char> buf(samples.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(enc.get(), samples.data(), nullptr, static_cast<int>(samples.size()),
                               buf.data(), static_cast<int>(buf.size()));
    if (n < 0) throw std::runtime_error("MP3 encoding failed");
    // Copied out before the flush, which reuses `buf` from its start.
    QByteArray out(reinterpret_cast<const char*>(buf.data()), n);
    n = lame_encode_flush(enc.get(), buf.data(), static_cast<int>(buf.size()));
    if (n < 0) throw std::runtime_error("MP3 encoding failed");
    out.append(reinterpret_cast<const char*>(buf.data()), n);
    return out;
}

}  // namespace

PersianToUrduTTS::PersianToUrduTTS(std::string lang_) : lang(std::move(lang_)) {}

// Matches plain bytes, so a word is also replaced inside longer words. Inserted text is not
// searched again for the same word: "a" -> "aa" turns "aba" into "aabaa" and ends.
std::string PersianToUrduTTS::preprocess(const std::string& text) const {
    std::string out = text;
    for (const auto& [word, replacement] : custom_word_fixes) {
        // An empty word would match at every position without moving `i`, and the loop would not
        // end.
        if (word.empty()) continue;
        std::string next;
        std::size_t i = 0;
        while (true) {
            std::size_t j = out.find(word, i);
            if (j == std::string::npos) break;
            next.append(out, i, j - i);
            next += replacement;
            i = j + word.size();
        }
        next.append(out, i, std::string::npos);
        out = std::move(next);
    }
    return out;
}

void PersianToUrduTTS::text_to_speech(const std::string& text, const std::string& output_file) const {
    int rate = 0;
    std::vector<short> samples = synthesize(preprocess(text), lang, &rate);
    QByteArray mp3 = to_mp3(samples, rate);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier output file as it was.
    QSaveFile f(QString::fromStdString(output_file));
    if (!f.open(QIODevice::WriteOnly) || f.write(mp3) != mp3.size() || !f.commit())
        throw std::runtime_error("cannot write " + output_file + ": " + f.errorString().toStdString());
    std::string line = "✅ فایل صوتی ذخیره شد: " + output_file + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace tavirel
