#pragma once
// The loading scene: 2 s after it starts it loads the scene named in StaticVariables::loadScene
// asynchronously and lets it replace the loading scene as soon as it is ready.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <memory>

namespace ls {

class Image;
class Text;
class AsyncOperation;

class LoadingPage : public Component {
public:
    Ref<Image> progressBar; // optional
    Ref<Text> LoadingText;
    std::shared_ptr<AsyncOperation> AsyncProcess;

    void start() override;
    void update() override;

    void ChangeSceneWithDelay(float delay);
};

} // namespace ls
