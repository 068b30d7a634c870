// SPDX-License-Identifier: MIT
// Everything in play: the player, its shots and laser, every enemy and boss
// and every enemy bullet is an STGObject, kept in ordered owning lists.
//
// Units: screen pixels (x right, y down), angles in turns (0.25 is straight
// down, 0.75 straight up), speeds in pixels per frame.
#pragma once

#include <cstddef>
#include <list>

class ObjectDrawer;
class ObjectList;
class StateHasher;
struct DigitString;

class STGObject {
 public:
  STGObject() = default;
  STGObject(double initialX, double initialY, double initialRadius, double initialSpeed,
            double initialAcceleration, double initialAngle, double initialAngularSpeed,
            int initialPoints, ObjectDrawer* initialDrawer);
  STGObject(const STGObject&) = delete;
  STGObject& operator=(const STGObject&) = delete;

  virtual double getX() const;
  virtual double getY() const;
  // The radius this object uses when it is the one testing.
  virtual double hitRadius();
  // The radius it offers when another object tests against it.
  virtual double targetRadius();
  // Damage dealt to what it hits.
  virtual double power();
  // Polar motion with the speed and angle of before the call; the changes
  // of speed and angle show from the next frame.
  virtual void move();
  // Outside the play area x 100..540, y -20..500 (the bounds are inside).
  virtual bool isOutside();
  // Per-frame behaviour of enemies; may append bullets to the list.
  virtual void act(ObjectList* enemyBullets);
  // Scores points x sessionState.killMultiplier and answers true: "remove me".
  virtual bool onHit(DigitString* score, STGObject* other);
  // Draws the object as it stands; never changes it.
  virtual void draw() const;
  virtual void tick();
  // After every frame that drew the playfield, also one without a step: for
  // an object whose next picture depends on where it was last drawn, and
  // for a drawer that moves on with every picture.
  virtual void shown();
  // Circle test: a touch counts as a hit.
  virtual bool hits(STGObject* other);
  // Deletes the drawer when it is owned.
  virtual ~STGObject();

  // Feeds every field into the replay fingerprint; subclasses add their own
  // fields after calling the base.
  virtual void hashState(StateHasher& hasher);

  double x = 0.0;
  double y = 0.0;
  double radius = 0.0;
  double speed = 0.0;
  double acceleration = 0.0;
  double angle = 0.0;
  double angularSpeed = 0.0;
  int count = 0;
  int points = 0;
  bool dead = false;
  ObjectDrawer* drawer = nullptr;
};

// The common base of enemy bullets and of the player's shots and laser.
class Bullet : public STGObject {
 public:
  using STGObject::STGObject;
};

// An ordered list that owns its objects: new objects go to the end, every
// pass walks it from first to last, removal deletes. Pointers to objects
// stay valid while others are appended.
class ObjectList {
 public:
  using Items = std::list<STGObject*>;
  using iterator = Items::iterator;
  using const_iterator = Items::const_iterator;

  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ~ObjectList();

  void push_back(STGObject* object) { items_.push_back(object); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  STGObject* front() const { return items_.front(); }
  STGObject* back() const { return items_.back(); }
  // Deletes the object and drops its element; returns the next element.
  iterator erase(iterator position);

 private:
  Items items_;
};

// Deletes and drops every object whose isOutside answers true.
void removeOutside(ObjectList& list);
// Deletes and drops every object marked dead.
void removeDead(ObjectList& list);
// Deletes every object (null elements are skipped) and empties the list.
void clearList(ObjectList& list);
