#pragma once
// The controls of the MIDI setup window: the skinned header buttons, channel
// selector and LED switch, and the fitted font of its one-line labels.
#include <QFont>
#include <QString>

#include "widgets/ui/led_switches.h"
#include "widgets/ui/m_channel_class.h"
#include "widgets/ui/ms_button.h"

namespace vx {

// The font at the largest pixel size, from its own down to 8, at which the
// text fits in the width. The machines' fonts run wider than the ones the
// fixed control sizes were made for.
QFont fittedFont(QFont font, const QString& text, int width);

}  // namespace vx
