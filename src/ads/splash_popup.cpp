/*
 * Holds back ad network start-up until the policy is accepted. An earlier acceptance goes straight
 * through at Start, otherwise the panel waits for Accept; both paths meet in OnPolicyAccepted.
 */
#include "ads/splash_popup.h"

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "platform/engine/operations.h"

void SplashPopup::Start() {
  if (AdConstants::PolicyAccepted()) {
    OnPolicyAccepted();
    return;
  }
  if (PolicyPanel) PolicyPanel->SetActive(true);
}

void SplashPopup::Accept() {
  AdConstants::AcceptPolicy();
  OnPolicyAccepted();
}

void SplashPopup::OnPolicyAccepted() {
  if (accepted_) return;
  // Set before the calls below, so a second tap or a listener that calls Accept cannot start the
  // networks again.
  accepted_ = true;
  if (AdsManager* ads = AdsOrWarn(*this, "SplashPopup.OnPolicyAccepted")) ads->Initialize_AdNetworks();
  if (PolicyPanel) PolicyPanel->SetActive(false);
  OnPolicyAccept.Invoke();
}

// The ads manager's own rule: coming back from the browser does not bring an app-open ad at once.
void SplashPopup::VisitWebsite() {
  if (AdsManager* ads = AdsOrWarn(*this, "SplashPopup.VisitWebsite")) ads->VisitWebsite();
}

void SplashPopup::RegisterOperations() {
  Operations::Add("Accept", &SplashPopup::Accept);
  Operations::Add("VisitWebsite", &SplashPopup::VisitWebsite);
}
