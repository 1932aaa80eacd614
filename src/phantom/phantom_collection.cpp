#include "phantom/phantom_collection.h"

#include "app/app_module.h"

namespace vx {

template <class Kind>
void Phantom_Class<Kind>::Constructor() {
    Record initial;
    initial.INITIALIZE();
    Bank bank;
    bank.name = kInitialBank;
    // Copies are values: each slot gets a block of its own.
    bank.records.fill(initial);
    banks.push_back(std::move(bank));
}

template <class Kind>
std::string Phantom_Class<Kind>::Path_PhantomData() const {
    return App_Module::EDITOR_FOLDER() + Kind::kFile;
}

template <class Kind>
void Phantom_Class<Kind>::PreSave_PHANTOM(const std::string& path) {
    (void)path;
}

template class Phantom_Class<PhantomProgramKind>;
template class Phantom_Class<PhantomComboKind>;

}  // namespace vx
