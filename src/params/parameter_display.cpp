#include "params/parameter_display.h"

#include "app/services.h"

namespace vx::Program_Module {
namespace {

void tell(const char* topic, int voice, int number, int value) {
    Notice n;
    n.topic = topic;
    n.index = number;
    n.value = value;
    n.part = voice;
    notifier().notify(n);
}

}  // namespace

void P_Parameter(int voice, int number, int value, bool) { tell(kPParameterTopic, voice, number, value); }
void PS_Parameter(int voice, int number, int value, bool) { tell(kPSParameterTopic, voice, number, value); }
void C_Parameter(int voice, int number, int value, bool) { tell(kCParameterTopic, voice, number, value); }
void CS_Parameter(int voice, int number, int value, bool) { tell(kCSParameterTopic, voice, number, value); }

}  // namespace vx::Program_Module
