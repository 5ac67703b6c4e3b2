// CustomEvents: the 24 app-wide event channels, each an instance of its own small class named
// after its member. They are created together, in this order, before first use, and live for
// the whole run; nothing replaces or destroys them. Listeners subscribe when enabled and
// unsubscribe when disabled (see EventChannel.h).
#pragma once

#include "shell/EventChannel.h"

namespace shell {

// Gives the app's parts shared channels to signal each other through, so a raiser needs no pointer
// to its listeners. The base of each class fixes what a raise carries: nothing, a string or a
// bool. Nothing is queued or remembered: a raise that finds no listener is lost, so a component
// has to subscribe before the raise it wants to hear.
class SetLoadingPercentageEvent : public StringEvent {};
class LoadingCompletedEvent : public VoidEvent {};
class CloseSplashScreenEvent : public VoidEvent {};
class MainScreenButtonsLoadedEvent : public VoidEvent {};
class ShowMainScreenButtonsEvent : public VoidEvent {};
class StartNewDrawingEvent : public VoidEvent {};
class CloseResetDialogEvent : public VoidEvent {};
class SaveTextureEvent : public VoidEvent {};
class ShowRateDialogEvent : public VoidEvent {};
class EnableDrawingEvent : public VoidEvent {};
class PlayBackgroundMusicEvent : public VoidEvent {};
class StopBackgroundMusicEvent : public VoidEvent {};
class SetBackgroundMusicPlayElementsEvent : public VoidEvent {};
class SetBackgroundMusicStopElementsEvent : public VoidEvent {};
class LocalizationLoadedEvent : public VoidEvent {};
class ShowSettingsEvent : public VoidEvent {};
class HideSettingsEvent : public VoidEvent {};
class ShowLanguageDialogEvent : public VoidEvent {};
class HideLanguageDialogEvent : public VoidEvent {};
class ChangeLanguageEvent : public VoidEvent {};
// Handlers take a bool, as CreditsController::ShowCredits does: true shows the panel, false hides
// it.
class ShowCreditsEvent : public BoolEvent {};
// The handler gets a reference that may end with the raise, so a listener that keeps the text must
// copy it.
class ChangeLanguageFlagInSettingsEvent : public StringEvent {};
class ShowMyWorksEvent : public VoidEvent {};
class CreateMyWorksOnStart : public VoidEvent {};

// The members are static inline, so every source file that includes this header shares the same
// listener lists.
class CustomEvents {
 public:
  // The text carries its percent sign: LoaderAnimationController raises "1%", "2%" and on to
  // "100%".
  static inline SetLoadingPercentageEvent setLoadingPercentageEvent;
  // LoaderAnimationController raises it after "100%", once its strip is hidden.
  static inline LoadingCompletedEvent loadingCompletedEvent;
  static inline CloseSplashScreenEvent closeSplashScreenEvent;
  static inline MainScreenButtonsLoadedEvent mainScreenButtonsLoadedEvent;
  static inline ShowMainScreenButtonsEvent showMainScreenButtonsEvent;
  static inline StartNewDrawingEvent startNewDrawingEvent;
  static inline CloseResetDialogEvent closeResetDialogEvent;
  static inline SaveTextureEvent saveTextureEvent;
  static inline ShowRateDialogEvent showRateDialogEvent;
  static inline EnableDrawingEvent enableDrawingEvent;
  static inline PlayBackgroundMusicEvent playBackgroundMusicEvent;
  static inline StopBackgroundMusicEvent stopBackgroundMusicEvent;
  static inline SetBackgroundMusicPlayElementsEvent setBackgroundMusicPlayElementsEvent;
  static inline SetBackgroundMusicStopElementsEvent setBackgroundMusicStopElementsEvent;
  // CreditsController raises it whenever it is enabled as the instance, so a listener may hear it
  // more than once in a run.
  static inline LocalizationLoadedEvent localizationLoadedEvent;
  static inline ShowSettingsEvent showSettingsEvent;
  static inline HideSettingsEvent hideSettingsEvent;
  static inline ShowLanguageDialogEvent showLanguageDialogEvent;
  static inline HideLanguageDialogEvent hideLanguageDialogEvent;
  static inline ChangeLanguageEvent changeLanguageEvent;
  static inline ShowCreditsEvent showCreditsEvent;
  static inline ChangeLanguageFlagInSettingsEvent changeLanguageFlagInSettingsEvent;
  static inline ShowMyWorksEvent showMyWorksEvent;
  static inline CreateMyWorksOnStart createMyWorksOnStart;
};

}  // namespace shell
