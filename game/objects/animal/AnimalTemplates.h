#pragma once

// The animal class the animal templates name ("AnimalObject"), built with its balloon.
class AnimalTemplates {
public:
    static void RegisterClasses();
};
