#include <cstdio>
#include <string>

#include "platform/IPrompts.h"
#include "platform/IStatusSink.h"
#include "platform/ITextMeasure.h"
#include "platform/JobFlags.h"

namespace {

class CSilentStatusSink final : public IStatusSink {
public:
    void SetStatusText(std::string_view) override {}
    void SetProgress(int) override {}
};

class CHeadlessPrompts final : public IPrompts {
public:
    void MessageBox(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    void ErrorBox(const std::string& text) override { std::fprintf(stderr, "Error: %s\n", text.c_str()); }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    EAnswer AskYesNoCancel(const std::string&, const std::string&) override { return EAnswer::No; }
};

class CFixedWidthMeasure final : public ITextMeasure {
public:
    int TextWidth(std::string_view utf8, ELabelFont) override {
        int characters = 0;
        for (const char c : utf8)
            if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
        return 7 * characters;
    }
};

CSilentStatusSink g_silentSink;
CHeadlessPrompts g_headlessPrompts;
CFixedWidthMeasure g_fixedMeasure;

std::atomic<IStatusSink*> g_statusSink{&g_silentSink};
std::atomic<IPrompts*> g_prompts{&g_headlessPrompts};
std::atomic<ITextMeasure*> g_textMeasure{&g_fixedMeasure};

}  // namespace

IStatusSink* InstallStatusSink(IStatusSink* sink) { return g_statusSink.exchange(sink ? sink : &g_silentSink); }

void SetStatusText(std::string_view text) { g_statusSink.load()->SetStatusText(text); }

void SetProgress(int percent) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    g_statusSink.load()->SetProgress(percent);
}

IPrompts& Prompts() { return *g_prompts.load(); }
IPrompts* InstallPrompts(IPrompts* prompts) { return g_prompts.exchange(prompts ? prompts : &g_headlessPrompts); }

ITextMeasure& TextMeasure() { return *g_textMeasure.load(); }
ITextMeasure* InstallTextMeasure(ITextMeasure* measure) {
    return g_textMeasure.exchange(measure ? measure : &g_fixedMeasure);
}

std::atomic<bool>& BusyFlag() {
    static std::atomic<bool> busy{false};
    return busy;
}

std::atomic<bool>& StopRequestFlag() {
    static std::atomic<bool> stop{false};
    return stop;
}
