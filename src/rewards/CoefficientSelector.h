#pragma once
#include <vector>

#include "platform/scene/Component.h"

class Object;
class Text;

// The multiplier selector of the reward panel: a wheel of fortune that spins one way, or a pointer
// that swings across a bar of sections. The coefficient under it is what a rewarded advert would
// multiply the reward by.
class CoefficientSelector : public Component {
public:
    void Awake() override;
    void Update() override;

    // The coefficient under the pointer.
    int currentCoefficient() const { return GetCurrentCoefficient(); }
    // Stops the pointer, shows the final coefficient and returns it.
    int GetCoefficient();
    void StopMoving() { _canMove = false; }

    float currentAngle() const { return _currentAngle; }
    bool canMove() const { return _canMove; }

    // Scene design.
    std::vector<int> coefficients;
    std::vector<Text*> coefficientTexts;
    std::vector<Object*> SelectedCoefficientObjects;
    Text* currentCoefficientText = nullptr;
    bool isWheelOfFortune = false;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    Object* currentAngleTransform = nullptr;

private:
    void Init();
    void ResetValues();
    void ShowRandomCoefficient();
    void ChangeTarget();
    void ShowSelectedCoefficientObject();
    void SetPointer(float angle);
    int GetCurrentCoefficient() const;
    int GetCurrentCoefficientIndex() const;

    float _sectionSize = 0.0f;
    float _rotationSpeed = 400.0f;
    float _currentAngle = 0.0f;
    float _targetAngle = 0.0f;
    bool _canMove = false;
};
