import type { RenderCardEditor } from '../cardEditorSlot';
import { CardModal } from './CardModal';

/** The board's card editor; keyed by card, so opening another card starts from that card's values. */
export const renderCardEditor: RenderCardEditor = (card, callbacks) => (
  <CardModal key={card.id} card={card} {...callbacks} />
);
