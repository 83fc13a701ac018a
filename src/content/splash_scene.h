#pragma once
class Scene;
class SplashPopup;
class Transform;

// "Splash", the first scene of the build: the privacy-policy panel, then the loading screen to the
// next screen, which offers the app-open ad on the way.
void BuildSplash(Scene& scene);

// The privacy-policy panel (hidden until the policy is asked for) and its SplashPopup on the canvas.
SplashPopup* AddPolicyPanel(Transform* canvas);
