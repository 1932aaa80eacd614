#include "editor/ui/voice_panel_widget.h"

#include "app/ui/skin_pictures.h"
#include "editor/ui/panel_painter.h"

namespace vx {

VoicePanelWidget::VoicePanelWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

std::shared_ptr<const PanelPicture> VoicePanelWidget::picture(const std::string& file) {
    for (std::size_t i = 0; i < kSkinPictures.size(); ++i) {
        if (file != kSkinPictures[i].file) continue;
        const QImage& image = SkinPictures::get(static_cast<Skin>(i));
        return image.isNull() ? nullptr : panelPicture(image);
    }
    return nullptr;
}

}  // namespace vx
