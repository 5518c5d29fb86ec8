import { useState } from 'react';
import type { Flashcard } from './a2uiData';
import { A2UI_TEXTS } from './a2uiTexts';

function FlashcardView({ card }: { card: Flashcard }) {
  const [turned, setTurned] = useState(false);
  return (
    <button
      type="button"
      className={turned ? 'a2ui-flashcard is-turned' : 'a2ui-flashcard'}
      aria-pressed={turned}
      onClick={() => setTurned((side) => !side)}
    >
      <span className="n-kicker n-kicker-muted">{turned ? A2UI_TEXTS.back : A2UI_TEXTS.front}</span>
      <span className="a2ui-flashcard-text">{turned ? card.back : card.front}</span>
    </button>
  );
}

/** Cards to turn between question and answer; their sides stay in this view. */
export function FlashcardsView({ cards }: { cards: Flashcard[] }) {
  if (cards.length === 0) return null;
  return (
    <div role="group" className="n-card a2ui-flashcards" aria-label={A2UI_TEXTS.flashcards(cards.length)}>
      <header className="a2ui-widget-head">
        <span className="n-kicker">{A2UI_TEXTS.flashcards(cards.length)}</span>
      </header>
      <div className="a2ui-flashcard-grid">
        {cards.map((card, index) => (
          <FlashcardView key={index} card={card} />
        ))}
      </div>
    </div>
  );
}
