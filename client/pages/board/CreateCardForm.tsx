import { useState } from 'react';
import type { FormEvent, KeyboardEvent } from 'react';
import { BoardTexts, costText } from './boardTexts';
import { DEFAULT_DIFFICULTY, DIFFICULTIES, creationCost } from './cardFacts';

export interface CreateCardFormProps {
  column: string;
  stamina: number | null;
  /** Resolves true when the card was created. */
  onCreate(title: string, difficulty: number, column: string): Promise<boolean>;
}

/** The dashed "new card" button of a column, which opens into a title field and the difficulty scale. */
export function CreateCardForm({ column, stamina, onCreate }: CreateCardFormProps) {
  const [open, setOpen] = useState(false);
  const [title, setTitle] = useState('');
  const [difficulty, setDifficulty] = useState<number>(DEFAULT_DIFFICULTY);
  const [submitting, setSubmitting] = useState(false);
  const cost = creationCost(difficulty);
  const blank = title.trim() === '';

  const close = () => {
    setOpen(false);
    setTitle('');
    setDifficulty(DEFAULT_DIFFICULTY);
  };
  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (blank || submitting) return;
    setSubmitting(true);
    const created = await onCreate(title.trim(), difficulty, column);
    setSubmitting(false);
    if (created) close();
  };
  const onKey = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      close();
    }
  };

  if (!open) {
    return (
      <button type="button" className="board-new" onClick={() => setOpen(true)}>
        <span aria-hidden="true">+</span>
        {BoardTexts.newCard}
        <span className="board-new-cost">{BoardTexts.newCardCost}</span>
      </button>
    );
  }
  return (
    <form className="board-create n-card" onSubmit={submit} onKeyDown={onKey}>
      <input
        className="n-input"
        placeholder={BoardTexts.titlePlaceholder}
        aria-label={BoardTexts.titlePlaceholder}
        value={title}
        autoFocus
        onChange={(event) => setTitle(event.target.value)}
      />
      <div className="board-difficulties" role="group" aria-label="Dificuldade">
        {DIFFICULTIES.map((value) => (
          <button
            key={value}
            type="button"
            className={value === difficulty ? 'board-difficulty-pick is-on' : 'board-difficulty-pick'}
            aria-pressed={value === difficulty}
            onClick={() => setDifficulty(value)}
          >
            {value}
          </button>
        ))}
      </div>
      <div className="board-create-row">
        <span className={stamina !== null && stamina < cost ? 'board-cost is-short' : 'board-cost'}>
          <span aria-hidden="true">⚡</span>
          {costText(cost, stamina)}
        </span>
        <button type="button" className="n-btn n-btn-ghost" onClick={close}>
          {BoardTexts.close}
        </button>
        <button type="submit" className="n-btn n-btn-primary" disabled={blank || submitting}>
          {submitting ? <span className="n-spinner" aria-hidden="true" /> : <span aria-hidden="true">+</span>}
          {BoardTexts.create}
        </button>
      </div>
    </form>
  );
}
