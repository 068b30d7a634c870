// SPDX-License-Identifier: MIT
#include "core/stg_object.h"

#include <numbers>

#include "assets/digit_string.h"
#include "core/game_math.h"
#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "core/state_hash.h"

// Gives every object in play its default behaviour: polar motion in turns, an inclusive play-area
// test, one-sided circle hits, scoring, drawing through an optional drawer, and hashing of every
// field. Subclasses override single steps and call the base hashState first. ObjectList holds raw
// pointers and deletes each object inside erase, which removeOutside, removeDead, clearList and
// the list's destructor all go through.
STGObject::STGObject(double initialX, double initialY, double initialRadius, double initialSpeed,
                     double initialAcceleration, double initialAngle, double initialAngularSpeed,
                     int initialPoints, ObjectDrawer* initialDrawer)
    : x(initialX),
      y(initialY),
      radius(initialRadius),
      speed(initialSpeed),
      acceleration(initialAcceleration),
      angle(initialAngle),
      angularSpeed(initialAngularSpeed),
      points(initialPoints),
      drawer(initialDrawer) {}

double STGObject::getX() const { return x; }
double STGObject::getY() const { return y; }
double STGObject::hitRadius() { return radius; }
double STGObject::targetRadius() { return radius; }
double STGObject::power() { return 1.0; }

// Steps with the old speed and angle, then updates both. Example: angle 0.25 turns is pi/2
// radians, so speed 3 leaves x nearly unchanged and adds 3 to y, down the screen.
void STGObject::move() {
  const double radians = angle * 2.0 * std::numbers::pi;
  const gmath::SinCos turn = gmath::sinCos(radians);
  x += turn.cos * speed;
  y += turn.sin * speed;
  speed += acceleration;
  angle += angularSpeed;
}

bool STGObject::isOutside() { return x < 100.0 || x > 540.0 || y < -20.0 || y > 500.0; }

void STGObject::act(ObjectList*) {}

// score must not be null. Example: points 10 at multiplier 3 add 30, and unlike Enemy the
// multiplier stays as it is.
bool STGObject::onHit(DigitString* score, STGObject*) {
  addToDigits(points * sessionState.killMultiplier, *score);
  return true;
}

void STGObject::draw() const {
  if (drawer != nullptr) {
    drawer->drawAt(static_cast<int>(x), static_cast<int>(y), angle, count);
  }
}

void STGObject::shown() {
  if (drawer != nullptr) drawer->shown(static_cast<int>(x), static_cast<int>(y));
}

void STGObject::tick() { count += 1; }

// Comparing squared distance with squared reach needs no square root: dx 6, dy 8 and reach 10 give
// 100 <= 100, a hit. a.hits(b) can differ from b.hits(a), because only the testing side uses
// hitRadius.
bool STGObject::hits(STGObject* other) {
  const double dx = x - other->getX();
  const double dy = y - other->getY();
  const double reach = hitRadius() + other->targetRadius();
  return dx * dx + dy * dy <= reach * reach;
}

STGObject::~STGObject() {
  if (drawer != nullptr && drawer->owned) delete drawer;
}

void STGObject::hashState(StateHasher& hasher) {
  hasher.add(x);
  hasher.add(y);
  hasher.add(radius);
  hasher.add(speed);
  hasher.add(acceleration);
  hasher.add(angle);
  hasher.add(angularSpeed);
  hasher.add(count);
  hasher.add(points);
  hasher.add(dead);
  if (hasher.withDrawers && drawer != nullptr) drawer->hashState(hasher);
}

ObjectList::~ObjectList() { clearList(*this); }

ObjectList::iterator ObjectList::erase(iterator position) {
  delete *position;
  return items_.erase(position);
}

void removeOutside(ObjectList& list) {
  // erase hands back the next element, so the loop steps on by itself only past an object it
  // keeps.
  for (auto it = list.begin(); it != list.end();) {
    it = (*it)->isOutside() ? list.erase(it) : std::next(it);
  }
}

void removeDead(ObjectList& list) {
  for (auto it = list.begin(); it != list.end();) {
    it = (*it)->dead ? list.erase(it) : std::next(it);
  }
}

void clearList(ObjectList& list) {
  for (auto it = list.begin(); it != list.end();) it = list.erase(it);
}
