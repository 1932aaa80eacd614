/*
 * Fills each lower module's link struct with the functions of the higher ones, after the record
 * sources and the menu callees. Each assignment replaces the whole struct, so any field not named
 * here is left empty.
 */
#include "app/links.h"

#include "app/app_menu_handlers.h"
#include "app/record_sources.h"
#include "editor/access_module.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "midi/midi_io.h"
#include "midi/midi_output.h"
#include "params/editor_links.h"
#include "params/output_links.h"
#include "params/pglobals_module.h"
#include "performance/key_play_module.h"

namespace vx {

void installLinks() {
    installRecordSources();
    App::menuCallees = App::defaultMenuCallees();
    Program_Module::links = {.Send_Command = MIDI_Module::Send_Command, .Send_CC = MIDI_Module::Send_CC};
    Module_Conf::links = {.Switch_Mode = Module_Conf::Switch_Mode, .Switch_Panels = Module_Conf::Switch_Panels};
    Access_Module::links = {.Access = Access_Module::Access};
    EditX::links = {.SyncMode = EditX::SyncMode};
    MIDI_IO::links = {.ReleaseKeys = Key_Play_Module::ReleaseKeys};
    PGlobals_Module::links = {.SetChannel = MIDI_IO::SetChannel};
}

}  // namespace vx
