// The commands of the user lists and the options: Sort Procedures, the favorite procedures and
// the options dialog, each showing its dialog through the platform's form host.

#include <memory>
#include <utility>

#include "generate/code_templates/form_code_template.h"
#include "localization/resources.h"
#include "operations/form_progress.h"
#include "settings/external_utilities/form_external_utility.h"
#include "settings/external_utilities/version_resource.h"
#include "settings/favorites/form_favorite_procedures.h"
#include "settings/options/form_options.h"
#include "settings/sort_procedures/sort_procedures_command.h"
#include "shell/button.h"
#include "shell/register_commands.h"
#include "shell/shortcuts/shortcut_text.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
constexpr bool G = true;  // the entry begins a group

// Without a form host this returns without showing anything, so the model keeps whatever state it
// had before the call.
template <class Model>
void ShowModal(Vantix& vantix, Model& model) {
    if (!vantix.Platform().forms) return;
    platform::FormSurface surface = model.Surface();
    vantix.Platform().forms->Show(surface, platform::Modality::Modal);
}

// The returned callback holds a reference to vantix, so it is valid only while that object lives.
settings::ErrorReport ReportTo(Vantix& vantix) {
    return [&vantix](const std::string& n, const std::string& d, const std::string& p, const std::string& l) {
        vantix.ErrorReport().ShowErrorReport(n, d, p, l);
    };
}

// Hands settings::SortProcedures the editor and UI services it needs as callbacks; the whole
// command runs inside that call.
void SortProcedures(Vantix& vantix) {
    settings::SortProceduresServices services;
    services.context = vantix.CodeContext();
    services.sAddInTitle = vantix.sTitle();
    services.showDialog = [&vantix](settings::FormSortProcedures& form) { ShowModal(vantix, form); };
    services.setIDEState = [&vantix](bool bEnabled) { vantix.SetIDEState(bEnabled); };
    services.errorReport = ReportTo(vantix);
    // The progress window the walks show when they have no results window.
    operations::FormProgress progress(vantix.Platform().ui.get(), vantix.Texts(), vantix.Services().progressView);
    // These callbacks hold progress by reference, which is valid because progress lives until
    // settings::SortProcedures returns below. services.progress returns false once the progress
    // window reports a cancel.
    services.showProgress = [&progress](const std::string& sCaption) { return progress.ShowProgressWindow(sCaption); };
    services.progress = [&progress](long lPercent) {
        progress.ShowProgress(lPercent);
        return !progress.Cancelled();
    };
    services.closeProgress = [&progress] { progress.Unload(); };
    settings::SortProcedures(services);
}

// The commands that take a shortcut and the buttons on the toolbar, as the options dialog lists them.
void DescribeCommands(Vantix& vantix, settings::OptionsServices& services) {
    for (const CommandDefinition& command : vantix.Registry().Commands()) {
        // The description text is preferred; the caption is used only when the command's
        // description id is 0.
        const long lText = command.descriptionId ? command.descriptionId : command.captionId;
        std::string description = vantix.Texts().sLoadString(lText);
        // A trailing "..." is cut, so "Options..." becomes "Options".
        if (description.size() >= 3 && description.compare(description.size() - 3, 3, "...") == 0)
            description.resize(description.size() - 3);
        // The reserved slot is left out even when its command allows a shortcut.
        if (command.shortcutAllowed && command.slot != settings::kReservedShortcutSlot)
            services.commands.push_back({command.slot, description, command.icon});
    }
    for (const std::unique_ptr<Button>& button : vantix.CommandButtons()) {
        // Only toolbar buttons are listed, each with the caption of the command on its slot. A
        // slot with no registered command gets an empty caption and icon 0.
        if (!button->bIsToolbarButton()) continue;
        const int slot = static_cast<int>(button->lSlot());
        const CommandDefinition* command = vantix.Registry().objFindSlot(slot);
        // Without settings, every button counts as visible.
        services.toolbarButtons.push_back({slot, command ? vantix.Texts().sLoadPlainString(command->captionId) : "",
                                           command ? command->icon : 0,
                                           !vantix.Settings() || vantix.Settings()->toolbarButtons.IsVisible(slot)});
    }
}

void ShowOptions(Vantix& vantix) {
    // The options dialog needs loaded settings; without them the command does nothing.
    if (!vantix.Settings()) return;
    settings::OptionsServices services;
    services.ui = vantix.Platform().ui;
    services.store = vantix.SettingsStore();
    services.texts = &vantix.Texts();
    services.sAddInTitle = vantix.sTitle();
    DescribeCommands(vantix, services);
    services.offeredShortcuts = OfferedShortcuts();
    services.editCodeTemplate = [&vantix](settings::CodeTemplate& codeTemplate, bool bReadOnly) {
        generate::FormCodeTemplate form(vantix.CodeContext(), OfferedShortcuts());
        // bCancel starts true, so unless the form reports OK the edit counts as cancelled and the
        // callback returns false.
        bool bCancel = true;
        form.ShowWindow(vantix.Platform().forms.get(), bReadOnly, bCancel, codeTemplate);
        return !bCancel;
    };
    services.editUtility = [&vantix](settings::ExternalUtility& utility, bool bReadOnly) {
        settings::FormExternalUtility form(vantix.Platform().ui.get(), vantix.Texts(), vantix.sTitle(), nullptr,
                                           [](const std::string& path) { return settings::sGetFileDescription(path); });
        form.Load(utility, bReadOnly);
        ShowModal(vantix, form);
        // The edited copy is written back into utility only when the form was not cancelled.
        if (form.Cancelled) return false;
        utility = form.Result;
        return true;
    };
    services.owner = &vantix;
    services.applyToolbarVisibility = [&vantix](const std::vector<std::pair<int, bool>>& visibility) {
        // Each toolbar button is matched against every pair in the list. A host error for one
        // button is ignored, so the other buttons still get their visibility.
        for (const std::unique_ptr<Button>& button : vantix.CommandButtons()) {
            if (!button->bIsToolbarButton()) continue;
            for (const auto& [slot, bVisible] : visibility) {
                if (slot != button->lSlot()) continue;
                try {
                    button->Control()->SetVisible(bVisible);
                } catch (const host::HostError&) {}
            }
        }
    };
    // The list argument is not read: the main object removes the utility buttons and adds them
    // again.
    services.rebuildUtilityButtons = [&vantix](const std::vector<settings::ExternalUtility>&) {
        vantix.RemoveExternalUtilityButtons();
        vantix.AddExternalUtilityButtons(true);
    };
    // The services are moved into the form; their callbacks hold references to vantix, which stays
    // alive while the modal form is shown.
    settings::FormOptions form(vantix.Settings(), std::move(services));
    form.Load();
    ShowModal(vantix, form);
}

}  // namespace

void RegisterUserListCommands(CommandRegistry& registry, Vantix& vantix) {
    // One favorites list is shared, through the captured shared pointer, by the start-up loader
    // and both favorites commands, so it lives as long as those callbacks do.
    auto favorites = std::make_shared<settings::FavoriteProcedures>();
    registry.OnStartUp([&vantix, favorites] {
        // The favorites are loaded at start-up only when the platform has a store.
        if (vantix.Platform().store) favorites->Load(*vantix.Platform().store, vantix.sAddInRegistryKey());
    });
    // The services are built on each call, so every command gets a fresh code context and the
    // registry key as it stands at that moment.
    auto favoriteServices = [&vantix] {
        return settings::FavoriteServices{vantix.CodeContext(), vantix.sAddInRegistryKey(), ReportTo(vantix)};
    };
    // clang-format off
    registry.Register({.name = "AddProcedureToFavorites", .slot = 16, .captionId = 66, .icon = 46, .hotKeyAction = 146, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false,
                       .placements = {{MainPopup, 150, 145, G}, {CodeWindowPopup, 130, 147, G}, {Toolbar, 150, 146, G}},
                       .handler = [favorites, favoriteServices](const ActionRequest&) { settings::AddProcedureToFavorites(*favorites, favoriteServices()); }});
    registry.Register({.name = "GoToFavoriteProcedure", .slot = 17, .captionId = 67, .icon = 47, .hotKeyAction = 149, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false,
                       .placements = {{MainPopup, 160, 148}, {CodeWindowPopup, 140, 150}, {Toolbar, 160, 149}},
                       .handler = [&vantix, favorites, favoriteServices](const ActionRequest&) {
                           // The list is shown through ShowModal, so without a form host no list
                           // appears.
                           settings::GoToFavoriteProcedure(*favorites, favoriteServices(), [&vantix](settings::FormFavoriteProcedures& form) { ShowModal(vantix, form); });
                       }});
    registry.Register({.name = "SortProcedures", .slot = 57, .captionId = 62, .icon = 42, .hotKeyAction = 184, .shortcutAllowed = true,
                       .placements = {{OtherUtilitiesMain, 90, 183, G}, {CodeWindowPopup, 220, 185, G}, {OtherUtilitiesToolbar, 90, 184, G}},
                       .handler = [&vantix](const ActionRequest&) { SortProcedures(vantix); }});
    registry.Register({.name = "Options", .slot = 62, .captionId = 30, .icon = 31, .toolbarButton = true,
                       .placements = {{MainPopup, 210, 91, G}, {Toolbar, 220, 95, G}},
                       .handler = [&vantix](const ActionRequest&) { ShowOptions(vantix); }});
    // clang-format on
}

}  // namespace vantix::shell
