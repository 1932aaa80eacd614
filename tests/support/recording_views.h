#pragma once
// Recording fakes of the views a parameter change or a shown record reaches,
// registered in the core's registries. Every call lands in one shared log as a
// line such as "PEA0.Disp_Param(220,5,0,1)", so a test compares the exact
// calls in order. Layer blocks are logged by size and kept whole in `voices`.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/overview_views.h"
#include "params/views.h"

namespace vx::test {

using CallLog = std::vector<std::string>;

// Writes one line into the log and counts the calls made while the busy flag
// was clear.
class Recorder {
public:
    Recorder(CallLog& log, int* idleCalls) : log_(log), idleCalls_(idleCalls) {}
    // Called after each call has been logged; a test makes a view fail with it,
    // or looks at the world as the view sees it.
    std::function<void()> afterCall;

protected:
    void note(std::string line);

private:
    CallLog& log_;
    int* idleCalls_;
};

class RecordingPanel : public VoicePanelView, public Recorder {
public:
    RecordingPanel(std::string name, CallLog& log, int lid, int voiceNo, int* idleCalls = nullptr)
        : Recorder(log, idleCalls), name_(std::move(name)), lid(lid), voiceNo(voiceNo) {}
    int L_ID() const override { return lid; }
    int VoiceNo() const override { return voiceNo; }
    void Disp_Param(int parameter, int value, int part, bool redraw) override;
    void LCD_M_Set_Prg(const std::string& text, bool redraw) override;
    void LCD_M_Set_Cat(const std::string& text, bool redraw) override;
    void LCD_M_Set_Names(const std::string& label, const std::string& name, const std::string& category,
                         bool redraw) override;
    void Disp_Voice(int part, const Bytes& layer) override;
    void SyncLed(int index, bool on) override;

private:
    std::string name_;

public:
    int lid;
    int voiceNo;
    // The layer blocks received, in order.
    std::vector<Bytes> voices;
};

class RecordingStrip : public StripView, public Recorder {
public:
    RecordingStrip(std::string name, CallLog& log, int* idleCalls = nullptr)
        : Recorder(log, idleCalls), name_(std::move(name)) {}
    void ParV_SetValue(int offset, int value) override;

private:
    std::string name_;
};

class RecordingSequencer : public SequencerPanelView, public Recorder {
public:
    RecordingSequencer(CallLog& log, RecordingPanel& embedded, int* idleCalls = nullptr)
        : Recorder(log, idleCalls), embedded_(embedded) {}
    VoicePanelView* EAsm() override { return &embedded_; }
    void StatAE_Caption(const std::string& text) override;
    void Display_Voice(int offset, int value, int base) override;
    void Set_SeqSlider(int step) override;
    void SLed_SetValue(int voice, bool on) override;
    void SelectSliders(int grid, int first, int last, bool on) override;

    // The marks SelectSliders leaves on each grid.
    std::array<std::array<bool, 16>, 4> marks{};

    // Where the panel sends the steps (120-183) of the shown block, as the
    // real panel hands them to the sequencer-step routing. Empty: kept.
    std::function<void(int base, int step, int value)> steps;

private:
    RecordingPanel& embedded_;
};

class RecordingOverview : public ProgramOverviewView, public ComboOverviewView, public Recorder {
public:
    RecordingOverview(CallLog& log, int* idleCalls = nullptr) : Recorder(log, idleCalls) {}
    void LCD_P_Set_Names(const std::string& label, const std::string& name, const std::string& category) override;
    void LCD_P_Set_Prg(const std::string& name) override;
    void LCD_P_Set_Cat(const std::string& category) override;
    void LCD_C_Set_Names(const std::string& label, const std::string& name, const std::string& category) override;
    void LCD_C_Set_Prg(const std::string& name) override;
    void LCD_C_Set_Cat(const std::string& category) override;
};

// Every view of the main window, the bank overview, the mixer and the
// DozarEzado, built as the windows build them (PEA 0/200, CEA 512..1280, MEA
// all 0 with rows 0-3, the sequencer panel's EAsm on layer A, row 0) and
// registered. Strips are registered but their windows start closed.
// Unregisters everything on destruction.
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
    // Calls any view received while the busy flag was clear.
    int idleCalls = 0;
    std::array<std::unique_ptr<RecordingPanel>, 2> pea;
    std::array<std::unique_ptr<RecordingPanel>, 4> cea;
    std::array<std::unique_ptr<RecordingPanel>, 4> mea;
    std::unique_ptr<RecordingPanel> easm;
    std::unique_ptr<RecordingSequencer> sqq;
    std::unique_ptr<RecordingOverview> overview;
    std::array<std::unique_ptr<RecordingStrip>, 4> mixer;
    std::array<std::unique_ptr<RecordingStrip>, 4> dozar;
};

}  // namespace vx::test
