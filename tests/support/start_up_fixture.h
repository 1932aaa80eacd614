#pragma once
// The editor's start and quit on test services: a fresh data folder, factory
// banks of distinct blocks, and every module back to its load values on both
// sides of the test.
#include <string>

#include "base/atomic_file.h"
#include "base/factory_bank.h"
#include "base/paths.h"
#include "midi/midi_osx_module.h"
#include "support/factory_banks.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx::test {

class StartUpFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setDataFolder(folder.path());
        resetAll();
        _x_zevevurazu::inject(makeFactoryText());
    }
    void TearDown() override {
        resetAll();
        _x_zevevurazu::reset();
        setDataFolder({});
        ServicesFixture::TearDown();
    }
    static void resetAll() {
        resetIntakeState();
        MIDI_OSX_Module::reset();
    }

    std::filesystem::path file(const std::string& name) const { return folder / name; }
    std::string contents(const std::string& name) const {
        auto bytes = readWholeFile(file(name));
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    void put(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(saveFileAtomically(file(name), bytes));
    }

    TempFolder folder;
};

}  // namespace vx::test
