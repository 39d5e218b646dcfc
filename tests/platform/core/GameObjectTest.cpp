// Finding components on objects: by their own class, by a class they derive
// from, up and down the tree, and not once they are being destroyed.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"

namespace {
// A base class with two final classes below it, and Horn outside the family, so a lookup by base
// class has something to find and something to leave out.
class Engine : public Component {};
class PetrolEngine final : public Engine {};
class ElectricEngine final : public Engine {};
class Horn final : public Component {};

using GameObjectTest = RuntimeFixture;

TEST_F(GameObjectTest, ComponentsAreFoundByTheirClassAndByTheClassesTheyDeriveFrom) {
  GameObject& car = GameObject::Create("car");
  Horn& horn = car.AddComponent<Horn>();
  // Added before the petrol engine on purpose: the lookups by Engine below depend on this order.
  ElectricEngine& electric = car.AddComponent<ElectricEngine>();
  PetrolEngine& petrol = car.AddComponent<PetrolEngine>();
  GameObject& wheel = GameObject::Create("wheel", &car.transform());

  EXPECT_EQ(car.GetComponent<Horn>(), &horn);
  EXPECT_EQ(car.GetComponent<PetrolEngine>(), &petrol) << "a final class: only components of that very class";
  EXPECT_EQ(car.GetComponent<ElectricEngine>(), &electric);
  EXPECT_EQ(car.GetComponent<Engine>(), &electric) << "a base class: the first component deriving from it";
  EXPECT_EQ(car.GetComponents<Engine>(), (std::vector<Engine*>{&electric, &petrol}));
  EXPECT_EQ(car.GetComponents<PetrolEngine>(), (std::vector<PetrolEngine*>{&petrol}));
  EXPECT_EQ(wheel.GetComponent<Horn>(), nullptr);
  // The search climbs from the wheel to the car, whereas the plain GetComponent above stays on the
  // wheel.
  EXPECT_EQ(wheel.GetComponentInParent<PetrolEngine>(), &petrol);
  // The engine sits on the car itself, so a search through the children includes the object it
  // starts from.
  EXPECT_EQ(car.GetComponentInChildren<ElectricEngine>(), &electric);
  EXPECT_EQ(GameObject::FindObjectOfType<PetrolEngine>(), &petrol);

  // No frame runs before the next checks, so the component must drop out of lookups as soon as it
  // is marked.
  Destroy(petrol);
  EXPECT_EQ(car.GetComponent<PetrolEngine>(), nullptr) << "being destroyed: no longer found";
  EXPECT_EQ(car.GetComponents<Engine>(), (std::vector<Engine*>{&electric}));
  GameObject& van = GameObject::Create("van");
  PetrolEngine& another = van.AddComponent<PetrolEngine>();
  // The older petrol engine may still exist at this point; the search has to pass over it and
  // reach the van's.
  EXPECT_EQ(GameObject::FindObjectOfType<PetrolEngine>(), &another);
}
}  // namespace
