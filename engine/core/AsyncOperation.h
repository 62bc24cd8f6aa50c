#pragma once

#include <functional>
#include <memory>

namespace engine {

// Progress of work that completes over several frames, such as an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    void SetProgress(float p) { _progress = p; }
    void Complete() {
        _progress = 1.0f;
        _done = true;
        if (_completed) _completed();
    }
    void OnCompleted(std::function<void()> callback) { _completed = std::move(callback); }

private:
    float _progress = 0.0f;
    bool _done = false;
    std::function<void()> _completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
