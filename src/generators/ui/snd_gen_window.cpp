/*
 * Keeps at most one sound-generator window per kind in a static slot, made on the first show
 * notice. Each window builds both its pages at once; ShowGen puts the other page away, which
 * writes its settings, and then shows the one asked for, reading its settings at that page's first
 * showing in the run. shownMorpher_ remembers which page is shown, so hiding, closing and the
 * quit-time write (saveShownPages, hooked into Generator_Module) write only that page. The close
 * control only hides until Additions_Module::QUITED is set, and the combo window dims its pages
 * while inactive.
 */
#include "generators/ui/snd_gen_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>

#include "app/ui/failure_boundary.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "base/windows.h"
#include "generators/generat_par_class.h"
#include "generators/generator_module.h"
#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/gen_page.h"
#include "params/declaration_module.h"
#include "performance/pad_control.h"
#include "performance/ui/pad_control_widget.h"
#include "performance/ui/typed_key.h"

namespace vx {

namespace {

// Index 0 holds the program window, 1 the combo window; a QPointer turns null once its window is
// deleted.
QPointer<SndGenWindow>& slot(SndGenWindow::Kind kind) {
    static QPointer<SndGenWindow> windows[2];
    return windows[kind == SndGenWindow::Kind::Program ? 0 : 1];
}

constexpr std::int64_t kGenetics = GeneratParClass::kGeneticsSettings;
constexpr std::int64_t kMorpher = GeneratParClass::kMorpherSettings;

// The engine lives in the page's filter panel model; null when the page or its filters are
// missing.
GeneratParClass* engineOf(GenPageBase* page) {
    GenFilters_cont* gft = page ? page->filters() : nullptr;
    return gft ? gft->model().GEN_OBJ.get() : nullptr;
}

}  // namespace

SndGenWindow::SndGenWindow(Kind kind) : QWidget(nullptr, Qt::Window), kind_(kind) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    // The window must survive its close: closeEvent turns a close into a hide before the quit.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // showPage replaces this title with the kind and the page's name.
    setWindowTitle("Program Genetics");
    setObjectName(kind == Kind::Program ? "SndGen_P" : "SndGen_C");
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);

    // Both pages open now, so the morpher's engine exists before its first
    // showing puts it away.
    if (kind == Kind::Program) {
        sndMut_ = new SndMutCont_P(this);
        morpherC_ = new MorpherCont_P(this);
    } else {
        sndMut_ = new SndMutCont_C(this);
        morpherC_ = new MorpherCont_C(this);
    }
    const bool program = kind == Kind::Program;
    sndMut_->setObjectName("SndMut");
    // Placeholder geometry; showPage moves the shown page to 0, 0 and sizes it to the window.
    sndMut_->setGeometry(0, 0, program ? 1119 : 1120, 237);
    morpherC_->setObjectName("MorpherC");
    morpherC_->setGeometry(-6, 0, program ? 1152 : 1166, 100);
    (program ? Declaration_Module::Win_GENE_P : Declaration_Module::Win_GENE_C) = true;
    // Every construction sets the same static function, so one hook serves both windows.
    Generator_Module::saveWindowSettings = &SndGenWindow::saveShownPages;
}

SndGenWindow* SndGenWindow::existing(Kind kind) { return slot(kind); }

SndGenWindow& SndGenWindow::make(Kind kind) {
    QPointer<SndGenWindow>& w = slot(kind);
    if (!w) w = new SndGenWindow(kind);
    return *w;
}

// Ids other than the two windows' are ignored. A show notice makes the window if needed, a nonzero
// value choosing the morpher; hide and close only reach a window that exists.
std::unique_ptr<NoticeSubscription> SndGenWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic) return;
        Kind kind = Kind::Program;
        if (n.index == static_cast<int>(Windows::Id::SndGen_C))
            kind = Kind::Combo;
        else if (n.index != static_cast<int>(Windows::Id::SndGen_P))
            return;
        if (n.text == Windows::kShowGen) {
            make(kind).ShowGen(n.value != 0);
        } else if (SndGenWindow* w = existing(kind)) {
            if (n.text == Windows::kHide)
                w->hideWindow();
            else if (n.text == Windows::kClose)
                w->close();
        }
    });
}

// Deleting through data() is harmless on an empty slot; the slot is then cleared for a later make.
void SndGenWindow::destroyAll() {
    for (Kind kind : {Kind::Program, Kind::Combo}) {
        delete slot(kind).data();
        slot(kind) = nullptr;
    }
}

// One entry per failed write; windows never made and windows with no page shown add nothing.
std::vector<std::string> SndGenWindow::saveShownPages() {
    std::vector<std::string> failed;
    for (Kind kind : {Kind::Program, Kind::Combo})
        if (SndGenWindow* w = existing(kind))
            if (auto message = w->saveShownPage()) failed.push_back(*message);
    return failed;
}

// A page whose settings were never read this run writes nothing, so a file never loaded is not
// overwritten. The pad's current record goes into GF_PADSET first so the write carries it.
std::optional<std::string> SndGenWindow::saveSettings(GenPageBase* page, std::int64_t code) {
    GeneratParClass* engine = engineOf(page);
    if (!engine || !engine->Pref_Loaded) return std::nullopt;
    if (PadControlWidget* pad = page->pad()) engine->GF_PADSET = pad->model().SavePad();
    return engine->saveSettings(code);
}

// Nothing before the first ShowGen; after it, only the page shownMorpher_ names is written.
std::optional<std::string> SndGenWindow::saveShownPage() {
    std::optional<std::string> failed;
    if (!shownMorpher_) return failed;
    atBoundary([&] {
        if (*shownMorpher_)
            failed = saveSettings(morpherC_, kMorpher);
        else
            failed = saveSettings(sndMut_, kGenetics);
    });
    return failed;
}

// The page is hidden even when the write failed, after the message is shown.
void SndGenWindow::putAway(GenPageBase* page, std::int64_t code) {
    if (auto failed = saveSettings(page, code)) dialogs().message(*failed);
    page->HideMe();
}

// Construction happens once per page. The other page hides before this one fills the window, and
// settings are read only while Pref_Loaded is false, so a second showing keeps what the page
// holds.
void SndGenWindow::showPage(GenPageBase* page, GenPageBase* other, std::int64_t code, const char* title) {
    if (!page->Loaded()) page->ConstructMe();
    other->HideMe();
    page->move(0, 0);
    page->ResizeMe(width(), height());
    const bool program = kind_ == Kind::Program;
    setWindowTitle(QString(program ? "Program " : "Combo ") + title);
    GeneratParClass* engine = engineOf(page);
    if (engine && !engine->Pref_Loaded) {
        // The pad's record as a save would take it, should the file not load.
        if (PadControlWidget* pad = page->pad()) engine->GF_PADSET = pad->model().SavePad();
        // When the load fails, GF_PADSET keeps the pad's own record set above and neither the
        // filters nor the pad are touched.
        if (engine->loadSettings(code)) {
            page->filters()->LoadPref();
            if (PadControlWidget* pad = page->pad()) pad->model().LoadPad(engine->GF_PADSET);
        }
    }
    page->setVisible(true);
}

// Putting the other page away before showing this one writes its settings before anything reads
// settings of its own.
void SndGenWindow::ShowGen(bool morpher) {
    atBoundary([&] {
        if (morpher) {
            putAway(sndMut_, kGenetics);
            showPage(morpherC_, sndMut_, kMorpher, "Morpher");
        } else {
            putAway(morpherC_, kMorpher);
            showPage(sndMut_, morpherC_, kGenetics, "Genetics");
        }
        shownMorpher_ = morpher;
    });
    // Show, raise and activate run after the boundary, whatever happened inside it.
    show();
    raise();
    activateWindow();
}

void SndGenWindow::hideWindow() {
    if (auto failed = saveShownPage()) dialogs().message(*failed);
    hide();
}

void SndGenWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    atBoundary([&] {
        // Only the shown page is laid out; isVisibleTo judges against this window, so it holds
        // even while the window is hidden.
        if (morpherC_ && morpherC_->isVisibleTo(this)) morpherC_->ResizeMe(width(), height());
        if (sndMut_ && sndMut_->isVisibleTo(this)) sndMut_->ResizeMe(width(), height());
    });
}

void SndGenWindow::closeEvent(QCloseEvent* event) {
    // Before the quit a close becomes a hide, with its settings write; at the quit the window
    // really closes.
    if (!Additions_Module::QUITED) {
        event->ignore();
        hideWindow();
        return;
    }
    event->accept();
}

void SndGenWindow::keyPressEvent(QKeyEvent* event) {
    // A key a page passed on was offered to the note player there already.
    QWidget* focus = focusWidget();
    // Only keys reaching the window itself, or arriving with no focus widget, that map to a typed
    // key are tried; one the player takes stops here, any other goes to the base handler.
    if ((!focus || focus == this) && !typedKey(*event).empty() && playTypedKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SndGenWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || kind_ != Kind::Combo) return;
    // The combo pages look inactive behind another window, but stay enabled:
    // the top list must still take drops from a librarian in front.
    for (GenPageBase* page : {sndMut_, morpherC_}) {
        if (!page) continue;
        if (isActiveWindow()) {
            // Passing null removes the dimming effect; setGraphicsEffect deletes the effect it
            // replaces, so the dims do not pile up.
            page->setGraphicsEffect(nullptr);
        } else {
            auto* dim = new QGraphicsOpacityEffect(page);
            // A new effect per deactivation, owned by the page, at 60% opacity.
            dim->setOpacity(0.6);
            page->setGraphicsEffect(dim);
        }
    }
}

}  // namespace vx
