/*
 * Sweeps an angle over equal sections and reads a coefficient from the section it stands in. A win
 * or a game over returns the angle to the start and sets it moving; Update then advances it and
 * redraws pointer, label and highlight until GetCoefficient or StopMoving clears the flag. The
 * index is worked out from the angle on every read, so nothing else has to be kept in step.
 */
#include "rewards/CoefficientSelector.h"

#include <string>

#include "core/GameManager.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

void CoefficientSelector::Awake() {
    Init();
    GameManager::Instance()->SubscribeEvents(GameEventType::LevelWin, Action<>::Bind(this, &CoefficientSelector::ResetValues));
    GameManager::Instance()->SubscribeEvents(GameEventType::GameOver, Action<>::Bind(this, &CoefficientSelector::ResetValues));
}

void CoefficientSelector::Init() {
    if (isWheelOfFortune) {
        startAngle = 0.0f;
        endAngle = -360.0f;
    }
    // Negative when the sweep runs downwards: a wheel of six coefficients gives -360 / 6 = -60. An
    // empty list gives 0 instead of a division by zero.
    _sectionSize = coefficients.empty() ? 0.0f : (endAngle - startAngle) / static_cast<float>(coefficients.size());
    _currentAngle = startAngle;
    _targetAngle = startAngle;
    SetPointer(startAngle);
    for (std::size_t i = 0; i < coefficientTexts.size() && i < coefficients.size(); ++i)
        if (coefficientTexts[i]) coefficientTexts[i]->SetText("x" + std::to_string(coefficients[i]));
}

void CoefficientSelector::Update() {
    if (_canMove) ShowRandomCoefficient();
}

void CoefficientSelector::ResetValues() {
    _currentAngle = startAngle;
    _targetAngle = startAngle;
    SetPointer(startAngle);
    _canMove = true;
}

void CoefficientSelector::ShowRandomCoefficient() {
    const float step = scene().deltaTime() * _rotationSpeed;
    float next;
    if (isWheelOfFortune) {
        next = _currentAngle - step;
        // The wheel jumps back to the start instead of carrying the remainder over.
        if (next <= -360.0f) next = 0.0f;
    } else {
        // After a reset both angles equal startAngle, so the first move heads for endAngle. The
        // exact comparison relies on MoveTowards landing on the target itself.
        if (_currentAngle == _targetAngle) ChangeTarget();
        next = Math::MoveTowards(_currentAngle, _targetAngle, step);
    }
    _currentAngle = next;
    SetPointer(next);
    if (currentCoefficientText) currentCoefficientText->SetText("x" + std::to_string(GetCurrentCoefficient()));
    ShowSelectedCoefficientObject();
}

void CoefficientSelector::ChangeTarget() { _targetAngle = _targetAngle == startAngle ? endAngle : startAngle; }

void CoefficientSelector::ShowSelectedCoefficientObject() {
    for (Object* o : SelectedCoefficientObjects)
        if (o) o->SetActive(false);
    const auto index = static_cast<std::size_t>(GetCurrentCoefficientIndex());
    if (index < SelectedCoefficientObjects.size() && SelectedCoefficientObjects[index])
        SelectedCoefficientObjects[index]->SetActive(true);
}

void CoefficientSelector::SetPointer(float angle) {
    if (currentAngleTransform) currentAngleTransform->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle));
}

// Returns the first section whose far edge the angle has not passed, which needs angles falling
// from startAngle to endAngle. With sections of -60, an angle of -90 fails against -60 but passes
// against -120, giving 1.
int CoefficientSelector::GetCurrentCoefficientIndex() const {
    const int c = static_cast<int>(coefficients.size());
    for (int i = 0; i < c; ++i)
        if (_currentAngle >= startAngle + _sectionSize * static_cast<float>(i + 1)) return i;
    return 0;
}

int CoefficientSelector::GetCurrentCoefficient() const {
    if (coefficients.empty()) return 1;
    return coefficients[static_cast<std::size_t>(GetCurrentCoefficientIndex())];
}

int CoefficientSelector::GetCoefficient() {
    // Stopped first, so later frames cannot move the pointer off the coefficient returned here.
    _canMove = false;
    const int c = GetCurrentCoefficient();
    if (currentCoefficientText) currentCoefficientText->SetText("x" + std::to_string(c));
    ShowSelectedCoefficientObject();
    return c;
}
