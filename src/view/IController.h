#pragma once
#include <string>

// What every screen controller answers: the name of the scene it belongs to.
class IController {
public:
    virtual ~IController() = default;
    virtual std::string SceneName() const = 0;
};
