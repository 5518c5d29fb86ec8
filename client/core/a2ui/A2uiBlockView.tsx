import { useMemo } from 'react';
import { readA2uiBlock } from './a2uiData';
import { FlashcardsView } from './FlashcardsView';
import { QuizView } from './QuizView';

/** An interactive block the agent wrote as JSON in a fence. */
export function A2uiBlockView({ kind, json }: { kind: string; json: string }) {
  const content = useMemo(() => readA2uiBlock(kind, json), [kind, json]);
  switch (content.kind) {
    case 'quiz':
      return <QuizView questions={content.questions} />;
    case 'flashcards':
      return <FlashcardsView cards={content.cards} />;
    case 'broken':
      return <pre className="a2ui-broken">{content.preview}</pre>;
    case 'unknown':
      return null;
  }
}
