import { memo } from 'react';
import { AgentText } from '../../core/a2ui/AgentText';
import { ArchitectTexts } from './architectTexts';
import type { ChatMessage } from './chatRecords';
import { ListenButton } from './SpeechControls';
import { ToolView } from './ToolView';

interface MessageViewProps {
  message: ChatMessage;
  /** Offered under the last message when it failed and no run is open. */
  onRetry?: () => void;
  /** Reads a finished answer aloud; absent where speech is not available. */
  onListen?: (messageId: string, text: string) => void;
  /** This message's audio is playing. */
  playing?: boolean;
}

function waitingText(message: ChatMessage): string | null {
  if (message.content !== '') return null;
  if (message.thinking) return ArchitectTexts.analysing;
  if (message.streaming && (message.tools ?? []).length === 0) return ArchitectTexts.preparing;
  return null;
}

/** One message of the conversation; the agent's and the user's text alike are drawn as text only. */
export const MessageView = memo(function MessageView({ message, onRetry, onListen, playing = false }: MessageViewProps) {
  if (message.role === 'user') {
    return (
      <li className="chat-message is-user">
        <div className="chat-bubble">
          <AgentText content={message.content} />
        </div>
      </li>
    );
  }
  const waiting = waitingText(message);
  return (
    <li className="chat-message is-assistant" aria-busy={message.streaming === true}>
      {waiting && <p className="chat-waiting">{waiting}</p>}
      {!message.streaming && message.reasoning && (
        <details className="chat-reasoning">
          <summary>{ArchitectTexts.details}</summary>
          <p>{message.reasoning}</p>
        </details>
      )}
      {(message.tools ?? []).map((tool, index) => (
        <ToolView key={`${tool.id}:${index}`} tool={tool} />
      ))}
      {message.content !== '' && (
        <div className="chat-answer">
          <AgentText content={message.content} />
          {message.streaming && <span className="chat-caret" aria-hidden="true" />}
        </div>
      )}
      {onListen && !message.streaming && message.content !== '' && (
        <ListenButton playing={playing} onClick={() => onListen(message.id, message.content)} />
      )}
      {message.error && (
        <p className="chat-error" role="alert">
          {message.error}
          {onRetry && (
            <button type="button" className="n-btn n-btn-ghost" onClick={onRetry}>
              {ArchitectTexts.retry}
            </button>
          )}
        </p>
      )}
    </li>
  );
});
