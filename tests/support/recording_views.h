#pragma once
// Recording fakes of the views a parameter change is shown on, registered in
// the core's registries. Every call lands in one shared log as a line such as
// "PEA0.Disp_Param(220,5,0,1)", so a test compares the exact calls in order.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/views.h"

namespace vx::test {

using CallLog = std::vector<std::string>;

class RecordingPanel : public VoicePanelView {
public:
    RecordingPanel(std::string name, CallLog& log, int lid, int voiceNo)
        : name_(std::move(name)), log_(log), lid(lid), voiceNo(voiceNo) {}
    int L_ID() const override { return lid; }
    int VoiceNo() const override { return voiceNo; }
    void Disp_Param(int parameter, int value, int part, bool redraw) override;
    void LCD_M_Set_Prg(const std::string& text, bool redraw) override;
    void LCD_M_Set_Cat(const std::string& text, bool redraw) override;

private:
    std::string name_;
    CallLog& log_;

public:
    int lid;
    int voiceNo;
};

class RecordingStrip : public StripView {
public:
    RecordingStrip(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}
    void ParV_SetValue(int offset, int value) override;

private:
    std::string name_;
    CallLog& log_;
};

class RecordingSequencer : public SequencerPanelView {
public:
    RecordingSequencer(CallLog& log, RecordingPanel& embedded) : log_(log), embedded_(embedded) {}
    VoicePanelView* EAsm() override { return &embedded_; }
    void StatAE_Caption(const std::string& text) override;
    void Display_Voice(int offset, int value, int base) override;
    void Set_SeqSlider(int step) override;

private:
    CallLog& log_;
    RecordingPanel& embedded_;
};

// Every view of the main window, the mixer and the DozarEzado, built as the
// windows build them (PEA 0/200, CEA 512..1280, MEA all 0 with rows 0-3, the
// sequencer panel's EAsm on layer A, row 0) and registered. Strips are
// registered but their windows start closed. Unregisters everything on destruction.
class RecordingViews {
public:
    RecordingViews() : RecordingViews(ownLog_) {}
    // Writes into a log of the test's own, to interleave with other events.
    explicit RecordingViews(CallLog& log);
    ~RecordingViews();
    RecordingViews(const RecordingViews&) = delete;
    RecordingViews& operator=(const RecordingViews&) = delete;

private:
    CallLog ownLog_;

public:
    CallLog& log;
    std::array<std::unique_ptr<RecordingPanel>, 2> pea;
    std::array<std::unique_ptr<RecordingPanel>, 4> cea;
    std::array<std::unique_ptr<RecordingPanel>, 4> mea;
    std::unique_ptr<RecordingPanel> easm;
    std::unique_ptr<RecordingSequencer> sqq;
    std::array<std::unique_ptr<RecordingStrip>, 4> mixer;
    std::array<std::unique_ptr<RecordingStrip>, 4> dozar;
};

}  // namespace vx::test
