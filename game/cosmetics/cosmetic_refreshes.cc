/*
 * Starts the cosmetic refreshes as coroutines, each on the service whose method it runs, without
 * waiting for one to finish before starting the next.
 */
#include "game/cosmetics/cosmetic_refreshes.h"

#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"

namespace tapline {
namespace {

// Works for a type with a static Instance(), StartCoroutine and DownloadCollectionCor. The
// character service is started by hand below because it has two routines under other names.
template <class Service>
void Refresh() {
  Service* service = Service::Instance();
  service->StartCoroutine(service->DownloadCollectionCor());
}

}  // namespace

void StartCosmeticRefreshes() {
  SelectedCharacterResource* characters = SelectedCharacterResource::Instance();
  characters->StartCoroutine(characters->DownloadResourceManagerCor());
  characters->StartCoroutine(characters->DownloadCustomCharacterCor());
  Refresh<SelectedNoteResource>();
  Refresh<SelectedComboTextResource>();
  Refresh<SelectedComboTextEachTurnResource>();
  Refresh<SelectedTouchEffectResource>();
  Refresh<SelectedHealthBarResource>();
  Refresh<SelectedCountDownStartGameResource>();
}

}  // namespace tapline
