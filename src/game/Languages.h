#pragma once
// The game's languages, numbered as the preference "languageIndex" stores them.
enum class Languages { Russian = 0, English = 1 };
